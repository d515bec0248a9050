#include "BatchCommand.h"

#include "ChunkReader.h"
#include "CommandLine.h"
#include "InputStart.h"
#include "LineConverter.h"
#include "OrderedPipeline.h"
#include "OutputSink.h"
#include "ProgressBar.h"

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
#include <ostream>
#include <thread>
#include <vector>

namespace batch {

namespace {

constexpr const char *kProgramName = "prepocet-batch";

// Chunks of about this size keep both cores busy with little memory.
constexpr std::size_t kChunkBytes = 256 * 1024;
// A longer line is not read; no coordinate line comes near it.
constexpr std::size_t kMaxLineBytes = 1024 * 1024;
// One worker a core, but no more than four: beyond that reading and
// writing on the calling thread set the pace, and each worker's chunks
// cost memory. With two more chunks in flight than workers, the memory
// stays near 10 MB and below 50 MB even for lines near the limit.
const unsigned kWorkers = std::clamp(std::thread::hardware_concurrency(), 1U, 4U);

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

struct Source
{
    std::string name; // as the messages quote it
    std::istream *stream;
};

// What every input adds to the run.
struct Progress
{
    LineCounts counts;
    std::uint64_t bytesBefore = 0; // of the inputs already converted
    ProgressBar &bar;
};

std::string Describe(const std::string &input)
{
    return input == "-" ? "standard input" : "'" + input + "'";
}

std::string LineBreakOf(std::string_view text, std::size_t lineStart)
{
    const std::size_t end = text.find('\n', lineStart);
    return end != std::string_view::npos && end > lineStart && text[end - 1] == '\r' ? "\r\n"
                                                                                     : "\n";
}

// Converts one input to the sink.
void ConvertInput(const Source &source, Direction direction, OutputSink &sink, Progress &progress)
{
    ChunkReader reader(*source.stream, kChunkBytes, kMaxLineBytes);
    Job first;
    if (!reader.Next(first.input))
        return;

    // The first chunk shows the format; its header and any byte order mark
    // are written here, the rest goes through the pipeline.
    std::string head;
    std::string_view text = first.input.text;
    if (text.starts_with(kByteOrderMark)) {
        head += kByteOrderMark;
        text.remove_prefix(kByteOrderMark.size());
    }
    const InputStart start = DetectInputStart(text, direction);
    const LineConverter converter(start.format);
    if (!start.header.empty()) {
        converter.ConvertLines(text.substr(0, start.headerStart), head, progress.counts);
        converter.AppendHeader(start.header, head);
        head += LineBreakOf(text, start.headerStart);
        text.remove_prefix(start.headerEnd);
    } else if (first.input.tooLongLine || !IsBlankLine(text)) {
        converter.AppendHeader({}, head);
        head += LineBreakOf(text, 0);
    }
    sink.Write(head);
    first.input.text.erase(0, first.input.text.size() - text.size());

    bool firstTaken = false;
    const PipelineSteps steps {
            [&](Job &job) {
                if (!firstTaken) {
                    firstTaken = true;
                    job = std::move(first);
                    return true;
                }
                return reader.Next(job.input);
            },
            [&converter](Job &job) {
                job.output.clear();
                // Output lines are about three times as long as input lines.
                job.output.reserve(4 * job.input.text.size() + 256);
                job.counts = {};
                if (job.input.tooLongLine) {
                    converter.AppendTooLong(kMaxLineBytes, job.output);
                    job.output += '\n';
                    ++job.counts.failed;
                } else {
                    converter.ConvertLines(job.input.text, job.output, job.counts);
                }
            },
            [&](Job &job) {
                sink.Write(job.output);
                progress.counts += job.counts;
                progress.bar.Update(progress.bytesBefore + reader.BytesRead(),
                                    progress.counts.converted + progress.counts.failed,
                                    ProgressBar::Clock::now());
            }};
    RunOrdered(steps, kWorkers, kWorkers + 2);
    progress.bytesBefore += reader.BytesRead();
}

std::string Seconds(std::chrono::duration<double> elapsed)
{
    std::array<char, 32> buffer;
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), elapsed.count(),
                                      std::chars_format::fixed, 2);
    return std::string(buffer.data(), result.ptr) + " s";
}

void ReportSummary(std::ostream &err, const LineCounts &counts,
                   std::chrono::duration<double> elapsed)
{
    err << kProgramName << ": " << counts.converted << " lines converted, " << counts.failed
        << " failed";
    if (counts.blank > 0)
        err << ", " << counts.blank << " blank copied";
    err << ", " << Seconds(elapsed) << '\n';
}

// The reason the system gave for the last failed call, which the file
// streams leave in errno.
std::string SystemReason()
{
    return errno != 0 ? std::strerror(errno) : "unknown error";
}

// Opens every named input before anything is written, so a misspelt name
// stops the run at once.
std::vector<std::unique_ptr<std::ifstream>> OpenInputs(const std::vector<std::string> &inputs)
{
    std::vector<std::unique_ptr<std::ifstream>> files;
    for (const std::string &input : inputs) {
        if (input == "-") {
            files.push_back(nullptr);
            continue;
        }
        std::error_code error;
        if (std::filesystem::is_directory(input, error))
            throw FileError("cannot read " + Describe(input) + ": it is a directory");
        errno = 0;
        auto file = std::make_unique<std::ifstream>(input, std::ios::binary);
        if (!*file)
            throw FileError("cannot open " + Describe(input) + ": " + SystemReason());
        files.push_back(std::move(file));
    }
    return files;
}

std::optional<std::uint64_t> TotalSize(const std::vector<std::string> &inputs)
{
    std::uint64_t total = 0;
    for (const std::string &input : inputs) {
        std::error_code error;
        if (input == "-" || !std::filesystem::is_regular_file(input, error))
            return std::nullopt;
        total += std::filesystem::file_size(input, error);
    }
    return total;
}

} // namespace

int RunBatch(std::span<const std::string> args, const Console &console)
{
    const auto started = ProgressBar::Clock::now();
    Options options;
    try {
        options = ParseCommandLine(args);
    } catch (const UsageError &error) {
        console.err << kProgramName << ": " << error.what() << "\nTry '" << kProgramName
                    << " --help' for more information.\n";
        return kExitUsageOrFileError;
    }
    if (options.help) {
        console.out << kHelpText << std::flush;
        return kExitAllConverted;
    }
    if (options.version) {
        console.out << kProgramName << ' ' << PREPOCET_VERSION << '\n' << std::flush;
        return kExitAllConverted;
    }

    ProgressBar bar(console.err, console.errIsTerminal, TotalSize(options.inputs), started);
    Progress progress {{}, 0, bar};
    try {
        std::vector<std::unique_ptr<std::ifstream>> files = OpenInputs(options.inputs);
        std::unique_ptr<ReplacingFile> file;
        std::ofstream device;
        std::unique_ptr<StreamSink> stream;
        OutputSink *sink = nullptr;
        if (options.outputPath && !IsDeviceOrPipe(*options.outputPath)) {
            file = std::make_unique<ReplacingFile>(*options.outputPath);
            sink = file.get();
        } else if (options.outputPath) {
            errno = 0;
            device.open(*options.outputPath, std::ios::binary);
            if (!device)
                throw FileError("cannot open " + Describe(*options.outputPath) + ": " +
                                SystemReason());
            stream = std::make_unique<StreamSink>(device, Describe(*options.outputPath));
            sink = stream.get();
        } else {
            stream = std::make_unique<StreamSink>(console.out, "standard output");
            sink = stream.get();
        }
        for (std::size_t i = 0; i < options.inputs.size(); ++i) {
            const Source source {Describe(options.inputs[i]),
                                 files[i] ? files[i].get() : &console.in};
            try {
                ConvertInput(source, options.direction, *sink, progress);
            } catch (const ReadError &) {
                throw FileError("cannot read " + source.name);
            }
        }
        // Closed before the output replaces a file, which may be one of
        // them: Windows moves nothing onto a file that is open.
        files.clear();
        if (file)
            file->Commit();
        else
            stream->Finish();
    } catch (const std::exception &error) {
        // A file error, or, rarely, the system refusing memory or a thread.
        bar.Finish();
        console.err << kProgramName << ": " << error.what() << '\n';
        return kExitUsageOrFileError;
    }
    bar.Finish();
    ReportSummary(console.err, progress.counts, ProgressBar::Clock::now() - started);
    return progress.counts.failed > 0 ? kExitSomeFailed : kExitAllConverted;
}

} // namespace batch
