// The output sinks on Windows: a device or pipe written in place, and the
// replaced file, a temporary file beside the target moved onto it. Names
// are held as UTF-8 and given to the system's wide (UTF-16) calls, which
// take any name.
#include "OutputSink.h"

#include "Messages.h"

#include "AnsiText.h"
#include "SystemNames.h"

#include <filesystem>

#include <windows.h>

namespace batch {

namespace {

std::string Quoted(const std::string &path)
{
    return "'" + path + "'";
}

HANDLE Native(std::intptr_t file)
{
    return reinterpret_cast<HANDLE>(file);
}

// The system's text for an error code, UTF-8 like the rest of a message,
// without its closing full stop and line end.
std::string SystemReason(int error)
{
    wchar_t text[256] = {};
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(error), 0, text, 256, nullptr);
    std::string reason = Utf8FromWide(std::wstring_view(text, length));
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' ||
            reason.back() == ' '))
        reason.pop_back();
    return reason.empty() ? FormatText(Translate("system error %s"), {std::to_string(error)})
                          : reason;
}

int LastError()
{
    return static_cast<int>(GetLastError());
}

bool IsDeviceOrPipe(const std::string &path)
{
    // Opened without access, only to ask its kind; a folder cannot be
    // opened so and is no device.
    const HANDLE file =
            CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const DWORD kind = GetFileType(file);
    CloseHandle(file);
    return kind == FILE_TYPE_CHAR || kind == FILE_TYPE_PIPE;
}

// A device or pipe, written as it stands.
class HandleSink : public OutputSink
{
public:
    explicit HandleSink(std::string path) : path_(std::move(path))
    {
        file_ = CreateFileW(WideFromUtf8(path_).c_str(), GENERIC_WRITE,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file_ == INVALID_HANDLE_VALUE)
            throw FileError(FormatText(Translate("cannot open %s: %s"),
                                       {Quoted(path_), SystemReason(LastError())}));
    }
    ~HandleSink() override
    {
        if (file_ != INVALID_HANDLE_VALUE)
            CloseHandle(file_);
    }
    HandleSink(const HandleSink &) = delete;
    HandleSink &operator=(const HandleSink &) = delete;

    void Write(std::string_view bytes) override
    {
        while (!bytes.empty()) {
            const DWORD chunk =
                    bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
            DWORD written = 0;
            if (!WriteFile(file_, bytes.data(), chunk, &written, nullptr) || written == 0)
                throw FileError(FormatText(Translate("cannot write to %s: %s"),
                                           {Quoted(path_), SystemReason(LastError())}));
            bytes.remove_prefix(written);
        }
    }

    void Finish() override
    {
        const HANDLE file = file_;
        file_ = INVALID_HANDLE_VALUE;
        if (!CloseHandle(file))
            throw FileError(FormatText(Translate("cannot write to %s: %s"),
                                       {Quoted(path_), SystemReason(LastError())}));
    }

    // A console or another character device: a handle opened for writing
    // only cannot ask for the console's mode, which tells them apart.
    bool IsTerminal() const override { return GetFileType(file_) == FILE_TYPE_CHAR; }

private:
    std::string path_;
    HANDLE file_;
};

} // namespace

std::unique_ptr<OutputSink> OpenOutput(const std::string &path)
{
    if (IsDeviceOrPipe(path))
        return std::make_unique<HandleSink>(path);
    return std::make_unique<ReplacingFile>(path);
}

ReplacingFile::ReplacingFile(std::string path, Temporary) : path_(std::move(path))
{
    std::error_code linkError;
    std::filesystem::path target = PathFromUtf8(path_);
    if (std::filesystem::is_symlink(target, linkError))
        target = std::filesystem::weakly_canonical(target, linkError);
    target_ = Utf8FromPath(target);
    if (std::filesystem::is_directory(target, linkError))
        throw FileError(
                FormatText(Translate("cannot write %s: it is a directory"), {Quoted(path_)}));

    // A file that may not be written (read-only, or denied by its access
    // list) is refused before anything is written, as the shell refuses
    // it; the move below would replace it all the same. Opened without
    // truncation, and shared, so that the program's own input may be it.
    const std::wstring wideTarget = target.wstring();
    if (std::filesystem::exists(target, linkError)) {
        const HANDLE file = CreateFileW(wideTarget.c_str(), GENERIC_WRITE,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            throw FileError(FormatText(Translate("cannot write to %s: %s"),
                                       {Quoted(path_), SystemReason(LastError())}));
        CloseHandle(file);
    }

    // In the target's folder, so the move cannot cross volumes.
    const std::wstring folder =
            target.has_parent_path() ? target.parent_path().wstring() : std::wstring(L".");
    wchar_t temporary[MAX_PATH] = {};
    if (GetTempFileNameW(folder.c_str(), L"prb", 0, temporary) == 0)
        throw FileError(FormatText(Translate("cannot create a file beside %s: %s"),
                                   {Quoted(path_), SystemReason(LastError())}));
    temporaryPath_ = Utf8FromWide(temporary);
    const HANDLE file = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, TRUNCATE_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        Fail(Translate("cannot create a file beside %s: %s"), LastError());
    file_ = reinterpret_cast<std::intptr_t>(file);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

void ReplacingFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const DWORD chunk = bytes.size() > MAXDWORD ? MAXDWORD : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(Native(file_), bytes.data(), chunk, &written, nullptr))
            Fail(Translate("cannot write %s: %s"), LastError());
        if (written == 0)
            Fail(Translate("cannot write %s: %s"), ERROR_DISK_FULL);
        bytes.remove_prefix(written);
    }
}

void ReplacingFile::Finish()
{
    if (!FlushFileBuffers(Native(file_)))
        Fail(Translate("cannot write %s: %s"), LastError());
    const HANDLE file = Native(file_);
    file_ = kNoFile;
    if (!CloseHandle(file))
        Fail(Translate("cannot write %s: %s"), LastError());
    if (!MoveFileExW(WideFromUtf8(temporaryPath_).c_str(), WideFromUtf8(target_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        Fail(Translate("cannot replace %s: %s"), LastError());
    temporaryPath_.clear();
}

void ReplacingFile::Fail(const char *pattern, int error)
{
    Discard();
    throw FileError(FormatText(pattern, {Quoted(path_), SystemReason(error)}));
}

void ReplacingFile::Discard()
{
    if (file_ != kNoFile)
        CloseHandle(Native(file_));
    file_ = kNoFile;
    if (!temporaryPath_.empty())
        DeleteFileW(WideFromUtf8(temporaryPath_).c_str());
    temporaryPath_.clear();
}

} // namespace batch
