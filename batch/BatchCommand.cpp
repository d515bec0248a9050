#include "BatchCommand.h"

#include "ChunkReader.h"
#include "CommandLine.h"
#include "CuzkTransformation.h"
#include "GridFileMessage.h"
#include "InputStart.h"
#include "LineBreaks.h"
#include "LineConverter.h"
#include "Messages.h"
#include "Methods.h"
#include "OrderedPipeline.h"
#include "OutputSink.h"
#include "Processors.h"
#include "ProgressBar.h"
#include "ReadingSummary.h"
#include "SlovakTransformation.h"
#include "SystemNames.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <vector>

namespace batch {

namespace {

constexpr const char *kProgramName = "prepocet-batch";

// Chunks of about this size keep both cores busy with little memory.
constexpr std::size_t kChunkBytes = 256 * 1024;
// A longer line is not read; no coordinate line comes near it.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;
// Without --threads, one worker a processor the program may use, but no
// more than four: beyond that reading and writing on the calling thread set
// the pace, and each worker's chunks cost memory. With two more chunks in
// flight than workers, the memory stays near 10 MB and below 50 MB even for
// lines near the limit.
constexpr unsigned kMostDefaultWorkers = 4;

unsigned WorkerCount(const Options &options)
{
    return options.threads ? *options.threads
                           : std::clamp(UsableProcessorCount(), 1U, kMostDefaultWorkers);
}

// The start of an input held to find its format: enough for many blank
// lines and a few overlong ones, within the memory the run may take.
constexpr std::size_t kMostHeldBytes = 4 * 1024 * 1024;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Source
{
    std::string name; // as the messages quote it
    std::istream *stream;
};

// The layout of the run's first input with lines, which the output has and
// every later input must have.
struct Layout
{
    std::string input; // as the messages quote it
    InputFormat format;
    std::string header; // empty when the input has none
    ResultStyle style;
};

// The failed lines of one input that the summary names, counted from 1.
struct FailedLines
{
    std::string input; // as the messages quote it
    std::vector<std::uint64_t> lines;
};

// What the inputs so far add to the run, and the layout they settled.
struct Progress
{
    LineCounts counts;                 // of the whole run; its failed lines are not kept
    std::vector<FailedLines> failures; // the first few of the run
    std::uint64_t bytesBefore = 0;     // of the inputs already converted
    ProgressBar &bar;
    std::optional<Layout> layout; // once an input with lines has come
    bool outputStarted = false;

    // Adds the counts of one whole input.
    void AddInput(const std::string &name, const LineCounts &input)
    {
        std::size_t named = 0;
        for (const FailedLines &failure : failures)
            named += failure.lines.size();
        FailedLines added {name, {}};
        for (const std::uint64_t line : input.firstFailures) {
            if (named + added.lines.size() == LineCounts::kFailuresNamed)
                break;
            added.lines.push_back(line + 1);
        }
        if (!added.lines.empty())
            failures.push_back(std::move(added));
        counts.converted += input.converted;
        counts.failed += input.failed;
        counts.blank += input.blank;
    }
};

std::string Describe(const std::string &input)
{
    return input == "-" ? std::string(Translate("standard input")) : "'" + input + "'";
}

// Where text's first line that is not blank starts; npos when it has none.
std::size_t FirstNonBlankLine(std::string_view text)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const SplitLine split = FirstLine(text.substr(start));
        if (!IsBlankLine(split.line))
            return start;
        start += split.line.size() + split.lineBreak.size();
    }
    return std::string_view::npos;
}

std::string_view LineBreakAt(std::string_view text, std::size_t lineStart)
{
    if (lineStart >= text.size())
        return "\n";
    const std::string_view lineBreak = FirstLine(text.substr(lineStart)).lineBreak;
    return lineBreak.empty() ? "\n" : lineBreak;
}

ResultStyle StyleFor(const Options &options, const InputFormat &format, const Source &source,
                     const ConversionMethod &method)
{
    ResultStyle style;
    style.method = &method;
    style.dms = options.dms;
    style.anyPoint = options.anyPoint;
    const bool comma = options.decimal == DecimalOutput::Comma ||
            (options.decimal == DecimalOutput::LikeInput && format.decimalComma);
    if (comma && format.delimiter == Delimiter::Comma)
        throw FileError(FormatText(
                Translate("cannot write decimal commas into %s, whose columns are split at commas"),
                {source.name}));
    style.decimalSeparator = comma ? ',' : '.';
    return style;
}

// What splits an input's columns, in "its columns are split at %s, not %s".
const char *DelimiterName(Delimiter delimiter)
{
    switch (delimiter) {
    case Delimiter::Tab:
        // TRANSLATORS: what splits the columns, in "its columns are split at %s, not %s".
        return Translate("tabs");
    case Delimiter::Semicolon:
        // TRANSLATORS: what splits the columns, in "its columns are split at %s, not %s".
        return Translate("semicolons");
    case Delimiter::Comma:
        // TRANSLATORS: what splits the columns, in "its columns are split at %s, not %s".
        return Translate("commas");
    case Delimiter::Blanks:
        break;
    }
    // TRANSLATORS: what splits the columns, in "its columns are split at %s, not %s".
    return Translate("blanks");
}

// How a later input's start differs from the first input's layout; empty
// when it does not. Equal headers and delimiters make the same columns.
std::string LayoutDifference(const Layout &first, const InputStart &later)
{
    if (later.format.delimiter != first.format.delimiter)
        return FormatText(
                Translate("its columns are split at %s, not %s"),
                {DelimiterName(later.format.delimiter), DelimiterName(first.format.delimiter)});
    if (later.header.empty() && !first.header.empty())
        return FormatText(Translate("it starts with data, not with the header line '%s'"),
                          {first.header});
    if (!later.header.empty() && first.header.empty())
        return FormatText(Translate("it starts with the header line '%s', not with data"),
                          {later.header});
    if (later.header != first.header)
        return FormatText(Translate("its header line is '%s', not '%s'"),
                          {later.header, first.header});
    if (later.format.columnCount != first.format.columnCount)
        // The English text has "columns" for one column too, as it always had.
        return FormatText(TranslatePlural("it has %s columns, not %s", "it has %s columns, not %s",
                                          later.format.columnCount),
                          {std::to_string(later.format.columnCount),
                           std::to_string(first.format.columnCount)});
    return {};
}

// Appends a piece of an overlong line as it stands, so that the line's text
// is kept whole; after its last piece, the reason in the error column and
// the line's break, and the line counts as failed.
void AppendOverlongPiece(const LineConverter &converter, const Chunk &piece, std::string &out,
                         LineCounts &counts)
{
    out += piece.text;
    if (!piece.lineEnds)
        return;
    converter.AppendTooLong(kMaxLineBytes, out);
    out += piece.lineBreak.empty() ? std::string_view("\n") : piece.lineBreak;
    counts.CountFailure();
}

// Converts one input to the sink.
void ConvertInput(const Source &source, const Options &options, const ConversionMethod &method,
                  OutputSink &sink, Progress &progress)
{
    ChunkReader reader(*source.stream, kChunkBytes, kMaxLineBytes);

    // The input's start is held until its first two lines that are not
    // blank show the format, however many blank or overlong lines come
    // first; up to kMostHeldBytes, beyond which what has come must do.
    // Overlong lines held meanwhile count against a bound of their own.
    std::vector<Chunk> held;
    std::string heldText; // the held chunks' text, without the overlong lines
    std::size_t heldOverlongBytes = 0;
    while (!HoldsTwoNonBlankLines(heldText) && heldText.size() < kMostHeldBytes &&
           heldOverlongBytes < kMostHeldBytes) {
        Chunk chunk;
        if (!reader.Next(chunk))
            break;
        if (chunk.tooLongLine)
            heldOverlongBytes += chunk.text.size();
        else
            heldText += chunk.text;
        held.push_back(std::move(chunk));
    }
    if (held.empty())
        return;

    // A byte order mark is not read as text; it is written when it starts
    // the output.
    std::string head;
    if (!held.front().tooLongLine && heldText.starts_with(kByteOrderMark)) {
        if (!progress.outputStarted)
            head += kByteOrderMark;
        heldText.erase(0, kByteOrderMark.size());
        for (Chunk &chunk : held) {
            if (!chunk.tooLongLine) {
                chunk.text.erase(0, kByteOrderMark.size());
                break;
            }
        }
    }
    const FormatRequest request {options.direction, options.axes, options.columns, options.method,
                                 options.heights};
    InputStart start;
    try {
        start = DetectInputStart(heldText, request);
    } catch (const LayoutError &error) {
        throw FileError(source.name + ": " + error.what());
    }
    const bool hasHeader = !start.header.empty();
    const bool anyOverlong = std::any_of(held.begin(), held.end(),
                                         [](const Chunk &chunk) { return chunk.tooLongLine; });
    const bool anyText = FirstNonBlankLine(heldText) != std::string_view::npos;

    // The first input with lines sets the output's layout and header; a
    // later one must have the same, checked before any of its lines is
    // written, and is converted as the first, so that --decimal input
    // follows the first too. Its header is not repeated.
    const bool firstLayout = !progress.layout && (anyText || anyOverlong);
    if (firstLayout) {
        progress.layout = Layout {source.name, start.format, std::string(start.header),
                                  StyleFor(options, start.format, source, method)};
    } else if (progress.layout && anyText) {
        const std::string difference = LayoutDifference(*progress.layout, start);
        if (!difference.empty())
            throw LayoutError(FormatText(
                    Translate("%s has another layout than %s (%s); convert them separately"),
                    {source.name, progress.layout->input, difference}));
    }
    const LineConverter converter = progress.layout
            ? LineConverter(progress.layout->format, progress.layout->style)
            : LineConverter(start.format, StyleFor(options, start.format, source, method));
    if (firstLayout && !hasHeader) {
        converter.AppendHeader({}, head);
        head += LineBreakAt(heldText, 0);
    }
    // The input's lines, in order: every chunk's counts follow the ones
    // before, so its failed lines are counted from the input's start.
    LineCounts counts;
    std::size_t offset = 0; // of the next held chunk's text in heldText
    for (const Chunk &chunk : held) {
        if (chunk.tooLongLine) {
            AppendOverlongPiece(converter, chunk, head, counts);
            continue;
        }
        std::string_view text = chunk.text;
        if (hasHeader && start.headerStart >= offset && start.headerStart < offset + text.size()) {
            converter.ConvertLines(text.substr(0, start.headerStart - offset), head, counts);
            if (firstLayout) {
                converter.AppendHeader(start.header, head);
                head += LineBreakAt(heldText, start.headerStart);
            }
            ++counts.headers;
            text.remove_prefix(start.headerEnd - offset);
        }
        converter.ConvertLines(text, head, counts);
        offset += chunk.text.size();
    }
    sink.Write(head);
    progress.outputStarted = progress.outputStarted || !head.empty();
    heldText.clear();
    held.clear();

    const PipelineSteps steps {
            [&](Job &job) { return reader.Next(job.input); },
            [&converter](Job &job) {
                job.output.clear();
                // Output lines are about three times as long as input lines.
                job.output.reserve(4 * job.input.text.size() + 256);
                job.counts = {};
                if (job.input.tooLongLine) {
                    AppendOverlongPiece(converter, job.input, job.output, job.counts);
                } else {
                    converter.ConvertLines(job.input.text, job.output, job.counts);
                }
            },
            [&](Job &job) {
                sink.Write(job.output);
                // In the input's order: the chunk's lines follow those counted.
                counts += job.counts;
                progress.bar.Update(progress.bytesBefore + reader.BytesRead(),
                                    progress.counts.converted + progress.counts.failed +
                                            counts.converted + counts.failed,
                                    ProgressBar::Clock::now());
            }};
    const unsigned workers = WorkerCount(options);
    RunOrdered(steps, workers, workers + 2);
    progress.bytesBefore += reader.BytesRead();
    progress.AddInput(source.name, counts);
}

// "0.25 s", with the decimal separator of the user's language.
std::string Seconds(std::chrono::duration<double> elapsed)
{
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), elapsed.count(),
                                      std::chars_format::fixed, 2);
    const std::string_view digits(buffer.data(),
                                  static_cast<std::size_t>(result.ptr - buffer.data()));
    const std::size_t point = digits.find('.');
    // TRANSLATORS: the seconds a run took: the whole seconds and the hundredths.
    return FormatText(Translate("%s.%s s"), {digits.substr(0, point), digits.substr(point + 1)});
}

// "lines 5, 17", with the input's name when the run has several, for each
// input with failed lines named; ", ..." when more failed.
std::string FailedLinesText(const std::vector<FailedLines> &failures, std::uint64_t failed,
                            bool nameInputs)
{
    std::string text;
    std::uint64_t named = 0;
    for (const FailedLines &failure : failures) {
        if (!text.empty())
            text += "; ";
        std::string numbers;
        for (std::size_t i = 0; i < failure.lines.size(); ++i)
            numbers += (i > 0 ? ", " : "") + std::to_string(failure.lines[i]);
        // A list of line numbers, not a count: one line or several.
        const bool one = failure.lines.size() == 1;
        if (nameInputs)
            text += FormatText(one ? Translate("line %s of %s") : Translate("lines %s of %s"),
                               {numbers, failure.input});
        else
            text += FormatText(one ? Translate("line %s") : Translate("lines %s"), {numbers});
        named += failure.lines.size();
    }
    if (named < failed)
        text += ", ...";
    return text;
}

void ReportSummary(std::ostream &err, const Progress &progress, bool severalInputs,
                   std::chrono::duration<double> elapsed, const ConversionMethod &method)
{
    const LineCounts &counts = progress.counts;
    const char *converted =
            TranslatePlural("%s line converted", "%s lines converted", counts.converted);
    // TRANSLATORS: the lines that failed, after "%s lines converted, ".
    const char *failed = TranslatePlural("%s failed", "%s failed", counts.failed);
    // TRANSLATORS: the blank lines, copied to the output as they are.
    const char *blank = TranslatePlural("%s blank copied", "%s blank copied", counts.blank);
    std::string summary = FormatText(converted, {std::to_string(counts.converted)}) + ", " +
            FormatText(failed, {std::to_string(counts.failed)});
    if (!progress.failures.empty())
        summary += " (" + FailedLinesText(progress.failures, counts.failed, severalInputs) + ')';
    if (counts.blank > 0)
        summary += ", " + FormatText(blank, {std::to_string(counts.blank)});
    err << kProgramName << ": " << summary << ", " << Seconds(elapsed) << '\n';
    if (progress.layout) {
        err << kProgramName << ": " << ReadingText(progress.layout->format, progress.layout->header)
            << '\n';
        const std::string heightless = HeightlessText(progress.layout->format, method);
        if (!heightless.empty())
            err << kProgramName << ": " << heightless << '\n';
    }
    err << kProgramName << ": " << method.Description() << '\n';
}

// The reason the system gave for the last failed call, which the file
// streams leave in errno.
std::string SystemReason()
{
    return errno != 0 ? std::strerror(errno) : Translate("unknown error");
}

// Opens a named input for reading.
std::unique_ptr<std::ifstream> OpenInput(const std::string &input)
{
    const std::filesystem::path path = PathFromUtf8(input);
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        throw FileError(
                FormatText(Translate("cannot read %s: it is a directory"), {Describe(input)}));
    errno = 0;
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file)
        throw FileError(
                FormatText(Translate("cannot open %s: %s"), {Describe(input), SystemReason()}));
    return file;
}

// Tries every named input before anything is written, so that a misspelt
// name stops the run at once; each is opened only when its turn comes, so
// that any number of inputs takes one descriptor. A pipe or device is not
// opened twice: a pipe would wait for its writer, and a device may give
// what it holds only once.
void CheckInputs(const std::vector<std::string> &inputs)
{
    for (const std::string &input : inputs) {
        if (input == "-")
            continue;
        std::error_code error;
        const std::filesystem::file_status status =
                std::filesystem::status(PathFromUtf8(input), error);
        if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
            !std::filesystem::is_directory(status))
            continue;
        OpenInput(input);
    }
}

std::optional<std::uint64_t> TotalSize(const std::vector<std::string> &inputs)
{
    std::uint64_t total = 0;
    for (const std::string &input : inputs) {
        const std::filesystem::path path = PathFromUtf8(input);
        std::error_code error;
        if (input == "-" || !std::filesystem::is_regular_file(path, error))
            return std::nullopt;
        total += std::filesystem::file_size(path, error);
    }
    return total;
}

// The program's version, the national methods' grids with theirs, and the
// licences of both.
std::string VersionText()
{
    std::string text = std::string(kProgramName) + ' ' + PREPOCET_VERSION + '\n';
    text += Translate("ČÚZK's grids for --method cuzk:\n");
    text += FormatText(Translate("  correction table %s, version %s of October 2017\n"),
                       {CuzkTransformation::kTableFileName, CuzkTransformation::kTableVersion});
    text += FormatText(Translate("  geoid model %s, version %s\n"),
                       {CuzkTransformation::kGeoidFileName, CuzkTransformation::kGeoidVersion});
    text += Translate("GKÚ's grids for --method jtsk03 and gku:\n");
    text += FormatText(Translate("  shift grid to S-JTSK %s, of 21 March 2016 (gku only)\n"),
                       {SlovakTransformation::kShiftFileName});
    text += FormatText(Translate("  quasigeoid model DVRM05 %s\n"),
                       {SlovakTransformation::kQuasigeoidFileName});
    if (!NodeGrid::CanRead())
        text += Translate("They are built into this program, which reads no others (--grids "
                          "needs libtiff).\n");
    text += Translate("Licence: MIT; the grids: CC BY 4.0 (ČÚZK, GKÚ)\n");
    return text;
}

// What stopped the run, in the user's language: the system's own words for
// memory it refused would be "std::bad_alloc".
std::string FailureText(const std::exception &error)
{
    if (dynamic_cast<const std::bad_alloc *>(&error))
        return Translate("not enough memory to convert the points");
    return error.what();
}

// The command, which may run out of memory anywhere: RunBatch says so.
int RunCommand(std::span<const std::string> args, const Console &console)
{
    const auto started = ProgressBar::Clock::now();
    Options options;
    try {
        options = ParseCommandLine(args);
    } catch (const UsageError &error) {
        console.err << kProgramName << ": " << error.what() << '\n'
                    << FormatText(Translate("Try '%s --help' for more information."),
                                  {kProgramName})
                    << '\n';
        return kExitUsageOrFileError;
    }
    if (options.help) {
        console.out << HelpText() << std::flush;
        return kExitAllConverted;
    }
    if (options.version) {
        console.out << VersionText() << std::flush;
        return kExitAllConverted;
    }

    // A file error, or, rarely, the system refusing memory.
    const auto fail = [&console](const std::exception &error) {
        console.err << kProgramName << ": " << FailureText(error) << '\n';
        return kExitUsageOrFileError;
    };
    std::unique_ptr<ConversionMethod> method;
    std::unique_ptr<OutputSink> sink;
    try {
        // The grids are read before any output is opened, so that missing
        // grids leave an output file as it was.
        method = LoadMethod(options.method, options.gridFolder);
        CheckInputs(options.inputs);
        sink = options.outputPath ? OpenOutput(*options.outputPath)
                                  : std::make_unique<StandardOutputSink>(console.out);
    } catch (const std::exception &error) {
        return fail(error);
    }

    const bool outputIsTerminal = options.outputPath ? sink->IsTerminal() : console.outIsTerminal;
    ProgressBar bar(console.err, DrawsProgress(console.errIsTerminal, outputIsTerminal),
                    TotalSize(options.inputs), started);
    Progress progress {{}, {}, 0, bar, std::nullopt, false};
    try {
        for (const std::string &input : options.inputs) {
            // Closed once converted, before the output replaces a file,
            // which may be this one: Windows moves nothing onto a file that
            // is open.
            const std::unique_ptr<std::ifstream> file = input == "-" ? nullptr : OpenInput(input);
            const Source source {Describe(input), file ? file.get() : &console.in};
            try {
                ConvertInput(source, options, *method, *sink, progress);
            } catch (const ReadError &) {
                throw FileError(FormatText(Translate("cannot read %s"), {source.name}));
            }
        }
        sink->Finish();
    } catch (const std::exception &error) {
        bar.Finish();
        return fail(error);
    }
    bar.Finish();
    ReportSummary(console.err, progress, options.inputs.size() > 1,
                  ProgressBar::Clock::now() - started, *method);
    return progress.counts.failed > 0 ? kExitSomeFailed : kExitAllConverted;
}

} // namespace

int RunBatch(std::span<const std::string> args, const Console &console)
{
    try {
        return RunCommand(args, console);
    } catch (const std::bad_alloc &error) {
        console.err << kProgramName << ": " << FailureText(error) << '\n';
        return kExitUsageOrFileError;
    }
}

} // namespace batch
