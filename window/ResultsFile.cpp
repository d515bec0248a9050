/*
 * Writes the view's texts to a file piece by piece, converting each from UTF-8 to Windows-1250 on
 * the way. SaveResults fixes the order of the pieces; the FileText overloads fetch and encode a
 * field, and WriteTypedAngle joins the four inputs of one angle. Nothing is parsed or validated,
 * so an empty field simply leaves a gap between its labels.
 */
#include "ResultsFile.h"

#include "TextFile.h"
#include "Windows1250.h"

namespace {

// The literal pieces of the results file, in Windows-1250.
const std::string kWgsHeading = EncodeWindows1250("Poloha ve WGS-84  ");
const std::string kSjtskHeading = EncodeWindows1250("Poloha ve S-JTSK  ");
const std::string kLatitude = EncodeWindows1250("Šířka: ");
const std::string kLongitude = EncodeWindows1250("  Délka: ");
const std::string kHeight = EncodeWindows1250("  Výška: ");
const std::string kDegreeSign = EncodeWindows1250("°");
// Plain ASCII has the same bytes in Windows-1250, so this and the other pieces without accented
// letters or a degree sign need no encoding.
const std::string kMinuteSign = "'";
const std::string kSecondSign = "''";
const std::string kMetres = " [m]";
const std::string kPlaneX = EncodeWindows1250("Rovinné souřadnice X: ");
const std::string kPlaneY = " [m], Y: ";

// The text of a field as the results file holds it.
std::string FileText(const FormView &view, InputField field)
{
    return EncodeWindows1250(view.InputText(field));
}

std::string FileText(const FormView &view, ResultField field)
{
    return EncodeWindows1250(view.ResultText(field));
}

// Latitude or longitude as typed: hemisphere, degrees, minutes, seconds.
void WriteTypedAngle(TextFile &results, const FormView &view, const std::string &label,
                     InputField hemisphere, InputField degrees, InputField minutes,
                     InputField seconds)
{
    // The hemisphere goes first here, although its box stands last in the window's row. The four
    // fields share one type, so the compiler would not notice swapped arguments.
    results.Write({label, FileText(view, hemisphere), FileText(view, degrees), kDegreeSign,
                   FileText(view, minutes), kMinuteSign, FileText(view, seconds), kSecondSign});
}

} // namespace

void SaveResults(const FormView &view, const std::string &path)
{
    TextFile results;
    results.Assign(path);
    results.Rewrite();
    // An error raised here ends the function, so no later statement writes to a file that failed
    // to open. The same check after each write stops at the first failure.
    CheckIoResult();
    results.Write({kWgsHeading});
    CheckIoResult();
    WriteTypedAngle(results, view, kLatitude, InputField::LatitudeHemisphere,
                    InputField::LatitudeDegrees, InputField::LatitudeMinutes,
                    InputField::LatitudeSeconds);
    CheckIoResult();
    WriteTypedAngle(results, view, kLongitude, InputField::LongitudeHemisphere,
                    InputField::LongitudeDegrees, InputField::LongitudeMinutes,
                    InputField::LongitudeSeconds);
    CheckIoResult();
    // The first WriteLine ends the line that the three Write steps before it built up.
    results.WriteLine({kHeight, FileText(view, InputField::Height), kMetres});
    CheckIoResult();
    results.Write({kSjtskHeading});
    CheckIoResult();
    // A result is one finished text with its letter and signs, as FormatDms builds it, so only the
    // label is added.
    results.Write({kLatitude, FileText(view, ResultField::Latitude)});
    CheckIoResult();
    results.Write({kLongitude, FileText(view, ResultField::Longitude)});
    CheckIoResult();
    results.WriteLine({kHeight, FileText(view, ResultField::Height), kMetres});
    CheckIoResult();
    results.WriteLine({kPlaneX, FileText(view, ResultField::PlaneX), kPlaneY,
                       FileText(view, ResultField::PlaneY), kMetres});
    CheckIoResult();
    results.Close();
    CheckIoResult();
}
