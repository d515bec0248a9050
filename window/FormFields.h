// The converter window's fields as plain data: nine input texts and five
// result texts, UTF-8. Each field is named by what it holds; the comment
// gives the control of the stored layout that shows it.
#pragma once

#include <array>
#include <cstddef>
#include <string>

enum class InputField {
    LatitudeDegrees,     // Edit1
    LatitudeMinutes,     // Edit3
    LatitudeSeconds,     // Edit4
    LatitudeHemisphere,  // ComboBox1
    LongitudeDegrees,    // Edit5
    LongitudeMinutes,    // Edit6
    LongitudeSeconds,    // Edit7
    LongitudeHemisphere, // ComboBox2
    Height,              // Edit9
};
inline constexpr std::size_t kInputFieldCount = 9;

// In the order the conversion writes them.
enum class ResultField {
    PlaneX,    // Edit11
    PlaneY,    // Edit12
    Latitude,  // Edit2
    Longitude, // Edit8
    Height,    // Edit10
};
inline constexpr std::size_t kResultFieldCount = 5;

// The seven numeric inputs, in the order the conversion fills them.
inline constexpr std::array<InputField, 7> kNumericInputs {InputField::LatitudeDegrees,
                                                           InputField::LatitudeMinutes,
                                                           InputField::LatitudeSeconds,
                                                           InputField::LongitudeDegrees,
                                                           InputField::LongitudeMinutes,
                                                           InputField::LongitudeSeconds,
                                                           InputField::Height};

inline constexpr std::array<ResultField, kResultFieldCount> kResultsInWritingOrder {
        ResultField::PlaneX, ResultField::PlaneY, ResultField::Latitude, ResultField::Longitude,
        ResultField::Height};

using InputTexts = std::array<std::string, kInputFieldCount>;
using ResultTexts = std::array<std::string, kResultFieldCount>;

constexpr std::size_t Index(InputField field)
{
    return static_cast<std::size_t>(field);
}

constexpr std::size_t Index(ResultField field)
{
    return static_cast<std::size_t>(field);
}
