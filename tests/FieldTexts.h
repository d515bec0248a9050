// The texts of the converter's fields that the conversion tests type and
// expect, on the toolkit-free form and in the window alike.
#pragma once

#include <array>
#include <string_view>

// The nine inputs in the order Edit1, Edit3, Edit4, ComboBox1, Edit5, Edit6,
// Edit7, ComboBox2, Edit9: latitude, longitude, height.
using Inputs = std::array<const char *, 9>;
// The five results in the order Edit11, Edit12, Edit2, Edit8, Edit10.
using Results = std::array<const char *, 5>;

inline constexpr Inputs kTypical {"50", "5", "0", "N", "14", "25", "0", "E", "300"};
inline constexpr Results kTypicalResults {"1043423.5", "743197.6", "N50°5'2.812''",
                                          "E14°25'3.928''", "254.9"};
inline constexpr Results kNoResults {"", "", "", "", ""};
// Stands for any non-empty text in an expected result.
inline constexpr const char *kWritten = "*";

// The results file of the typical conversion, in Windows-1250 with CR LF
// line ends: 206 bytes.
inline constexpr std::string_view kTypicalFile = "Poloha ve WGS-84  \x8A\xED\xF8ka: N50\xB0"
                                                 "5'0''  D\xE9lka: E14\xB0"
                                                 "25'0''  V\xFD\x9Aka: 300 [m]\r\n"
                                                 "Poloha ve S-JTSK  \x8A\xED\xF8ka: N50\xB0"
                                                 "5'2.812''  D\xE9lka: E14\xB0"
                                                 "25'3.928''  V\xFD\x9Aka: 254.9 [m]\r\n"
                                                 "Rovinn\xE9 sou\xF8"
                                                 "adnice X: 1043423.5 [m], Y: 743197.6 [m]\r\n";
