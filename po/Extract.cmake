# Extracts prepocet-batch's texts from its sources into a template:
#   cmake -DSOURCE_DIR=<project> -DOUTPUT=<file.pot> -DXGETTEXT=<xgettext> -P po/Extract.cmake
# The texts are the arguments of the calls of batch/Messages.h (and no
# others: the C library's own names are not looked for); those of the
# error column carry a comment that their words may hold no tab, semicolon
# or comma, which the catalogue test holds each translation to.
set(error_column_note "error column: no tab, semicolon or comma in the translation's own words")
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/batch/*.cpp)
list(SORT sources)
execute_process(
    COMMAND ${XGETTEXT} --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS:
        --keyword --keyword=Translate --keyword=TranslatePlural:1,2
        "--keyword=TranslateErrorColumn:1,\"${error_column_note}\""
        "--keyword=TranslateErrorColumnPlural:1,2,\"${error_column_note}\""
        --package-name=prepocet-batch --add-location=file --sort-by-file
        --directory=${SOURCE_DIR} --output=${OUTPUT} ${sources}
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "xgettext failed")
endif()
