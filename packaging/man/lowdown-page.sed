# What lowdown's roff gets before it is installed. No hyphenation: groff's
# patterns are English ones, and file names and S-JTSK must stay whole; HY 0
# for the macros that set hyphenation again after an example.
/^\.TH /a .nh
/^\.TH /a .nr HY 0
# A hyphen in the text as \-, at which groff does not break a line, so that
# --any-point or cz_cuzk_CR-2005.tif is never split; one already \- stays.
/^[.']/!{
s/-/\\-/g
s/\\\\-/\\-/g
}
