# Checks prepocet-batch's catalogues against its sources:
#   cmake -DSOURCE_DIR=<project> -DWORK_DIR=<scratch> -DLANGUAGES=cs,...
#         -DXGETTEXT=... -DMSGFMT=... -DMSGCMP=... -DMSGGREP=... -P po/CheckCatalogue.cmake
# - every text the code passes through batch/Messages.h is in each
#   po/LANGUAGE.po and translated (not left empty or fuzzy), and each
#   translation is of a text the code still uses;
# - po/prepocet-batch.pot holds the texts the code has now;
# - msgfmt accepts each catalogue, placeholders and line breaks matching
#   the English texts';
# - the error column's translations hold no tab, semicolon or comma of
#   their own, which would split the line's columns.
string(REPLACE "," ";" languages "${LANGUAGES}")
file(MAKE_DIRECTORY ${WORK_DIR})
set(extracted ${WORK_DIR}/extracted.pot)
execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${SOURCE_DIR} -DOUTPUT=${extracted}
    -DXGETTEXT=${XGETTEXT} -P ${SOURCE_DIR}/po/Extract.cmake RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the texts could not be extracted")
endif()

set(failures 0)
function(check description)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
        ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message(SEVERE_WARNING "${description}:\n${output}")
        math(EXPR count "${failures} + 1")
        set(failures ${count} PARENT_SCOPE)
    endif()
endfunction()

set(template ${SOURCE_DIR}/po/prepocet-batch.pot)
check("po/prepocet-batch.pot lacks texts the code uses (cmake --build BUILD --target update-po)"
    ${MSGCMP} --use-untranslated ${template} ${extracted})
check("po/prepocet-batch.pot has texts the code no longer uses (cmake --build BUILD --target update-po)"
    ${MSGCMP} --use-untranslated ${extracted} ${template})

foreach(language IN LISTS languages)
    set(catalogue ${SOURCE_DIR}/po/${language}.po)
    check("msgfmt refuses po/${language}.po"
        ${MSGFMT} --check --output-file=${WORK_DIR}/${language}.mo ${catalogue})
    check("po/${language}.po lacks translations of texts the code uses"
        ${MSGCMP} ${catalogue} ${extracted})
    check("po/${language}.po translates texts the code no longer uses"
        ${MSGCMP} --use-untranslated ${extracted} ${catalogue})

    # The error column's entries, then those of them whose translation has a
    # tab, semicolon or comma.
    execute_process(COMMAND ${MSGGREP} --extracted-comment --regexp=error\ column
        --output-file=${WORK_DIR}/${language}-error-column.po ${catalogue}
        RESULT_VARIABLE result)
    execute_process(COMMAND ${MSGGREP} --msgstr --extended-regexp "--regexp=[,;\t]"
        ${WORK_DIR}/${language}-error-column.po
        OUTPUT_VARIABLE splitting RESULT_VARIABLE result)
    string(REGEX MATCHALL "\nmsgid \"[^\"]" offending "\n${splitting}")
    string(REGEX MATCHALL "\nmsgid \"\"\n\"" wrapped "\n${splitting}")
    list(LENGTH offending count)
    list(LENGTH wrapped wrappedCount)
    # The header, an entry of its own, is "msgid """ with no text after it.
    if(count GREATER 0 OR wrappedCount GREATER 0)
        message(SEVERE_WARNING "po/${language}.po: the error column's texts may not hold a tab, "
            "semicolon or comma of their own:\n${splitting}")
        math(EXPR failures "${failures} + 1")
    endif()
endforeach()

if(failures GREATER 0)
    message(FATAL_ERROR "${failures} problems with the catalogues")
endif()
message(STATUS "The catalogues hold every text the code uses, translated")
