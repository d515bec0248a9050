// The output sinks on POSIX systems: descriptors written in place and the
// replaced file, with the signals that must not leave its temporary file.
#include "OutputSink.h"

#include "Messages.h"
#include "ProtectedLinks.h"

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace batch {

namespace {

namespace fs = std::filesystem;

// The kernel follows at most this many symbolic links in one name.
constexpr int kMostLinksFollowed = 40;
// The temporary file's name holds at most this much of the target's, so
// that it stays a valid name however long the target's is (most file
// systems allow 255 bytes).
constexpr std::size_t kMostNameBytesInTemporary = 64;

std::string Quoted(const std::string &path)
{
    return "'" + path + "'";
}

std::string Reason(int error)
{
    return error != 0 ? std::strerror(error) : Translate("unknown error");
}

mode_t NewFileMode()
{
    // umask can only be read by setting it; this runs before any thread.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The temporary file that a signal must not leave behind, in memory a
// signal handler may read: a handler may call unlink, but not allocate.
std::array<char, PATH_MAX> gTemporaryPath {};
volatile std::sig_atomic_t gTemporaryPathSet = 0;
constexpr std::array<int, 3> kEndingSignals = {SIGINT, SIGTERM, SIGHUP};

extern "C" void RemoveTemporaryAndEnd(int signal)
{
    if (gTemporaryPathSet)
        ::unlink(gTemporaryPath.data());
    // Ends the program as the signal would have, so the shell sees it.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

void InstallSignalHandlers()
{
    static const bool installed = [] {
        for (const int signal : kEndingSignals) {
            struct sigaction action
            {
            };
            // A signal the program was started to ignore (nohup) stays
            // ignored.
            if (::sigaction(signal, nullptr, &action) == 0 && action.sa_handler == SIG_IGN)
                continue;
            action = {};
            action.sa_handler = RemoveTemporaryAndEnd;
            sigemptyset(&action.sa_mask);
            ::sigaction(signal, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

void RememberTemporary(const std::string &path)
{
    gTemporaryPathSet = 0;
    if (path.size() >= gTemporaryPath.size())
        return;
    std::memcpy(gTemporaryPath.data(), path.c_str(), path.size() + 1);
    gTemporaryPathSet = 1;
}

void ForgetTemporary()
{
    gTemporaryPathSet = 0;
}

// Holds SIGINT, SIGTERM and SIGHUP back while it lives, so that a temporary
// file and its name, which the handler removes, are made together.
class SignalsHeld
{
public:
    SignalsHeld()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : kEndingSignals)
            sigaddset(&ending, signal);
        ::pthread_sigmask(SIG_BLOCK, &ending, &previous_);
    }
    ~SignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld &) = delete;
    SignalsHeld &operator=(const SignalsHeld &) = delete;

private:
    sigset_t previous_;
};

// A file without a name in folder, readable and writable by its owner
// alone until its mode is set; -1 with errno set when none can be made.
int OpenUnnamed(const std::string &folder)
{
#ifdef O_TMPFILE
    // The name is given through /proc/self/fd, without which the file
    // could never be named.
    if (::access("/proc/self/fd", X_OK) != 0) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#else
    (void)folder;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Whether an error of OpenUnnamed says that the file system (or the
// system) makes no unnamed files, where a named one will do: kernels
// before 3.11 take O_TMPFILE for O_DIRECTORY and give EISDIR, or EINVAL.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file of descriptor a new name that starts with stem,
// set in path; returns 0, or the error.
int LinkUnnamed(int descriptor, const std::string &stem, std::string &path)
{
    constexpr std::string_view kLetters =
            "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    constexpr int kMostTries = 100;
    const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < kMostTries; ++attempt) {
        path = stem;
        for (int i = 0; i < 6; ++i)
            path += kLetters[letter(random)];
        // linkat makes no name that exists already, nor follows a link there.
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0)
            return 0;
        if (errno != EEXIST)
            break;
    }
    const int error = errno;
    path.clear();
    return error;
}

// The file a name leads to, its symbolic links followed even when the last
// leads nowhere, and whether the way passed through /dev or /proc.
struct Destination
{
    fs::path path;
    bool throughSystemFolders = false;
};

bool InSystemFolder(const fs::path &path)
{
    std::error_code error;
    const std::string absolute = fs::absolute(path, error).lexically_normal().string();
    return absolute.starts_with("/dev/") || absolute.starts_with("/proc/");
}

// Throws FileError for a link that another user may have planted
// (ProtectedLinks.h).
Destination Follow(const std::string &name)
{
    Destination destination {fs::path(name), InSystemFolder(name)};
    for (int link = 0; link < kMostLinksFollowed; ++link) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(destination.path, error)))
            break;
        if (!MayFollowLink(destination.path.string()))
            throw FileError(FormatText(Translate("cannot write to %s: the symbolic link %s "
                                                 "belongs to another user and lies in a folder "
                                                 "that anyone may write to"),
                                       {Quoted(name), Quoted(destination.path.string())}));
        const fs::path target = fs::read_symlink(destination.path, error);
        if (error)
            break;
        destination.path = target.is_absolute() ? target : destination.path.parent_path() / target;
        destination.throughSystemFolders =
                destination.throughSystemFolders || InSystemFolder(destination.path);
    }
    return destination;
}

// The program's own descriptor that a name stands for: /dev/stdout,
// /dev/stderr, /dev/fd/N, /proc/self/fd/N.
std::optional<int> OwnDescriptor(const std::string &name)
{
    if (name == "/dev/stdout")
        return STDOUT_FILENO;
    if (name == "/dev/stderr")
        return STDERR_FILENO;
    const std::string pid = std::to_string(::getpid());
    for (const std::string &prefix :
         {std::string("/dev/fd/"), std::string("/proc/self/fd/"), "/proc/" + pid + "/fd/"}) {
        if (!name.starts_with(prefix) || name.size() == prefix.size() ||
            name.size() - prefix.size() > 9)
            continue;
        const std::string digits = name.substr(prefix.size());
        if (digits.find_first_not_of("0123456789") == std::string::npos)
            return std::stoi(digits);
    }
    return std::nullopt;
}

// The replaced file's descriptor, held as the portable file value.
int Descriptor(std::intptr_t file)
{
    return static_cast<int>(file);
}

} // namespace

std::unique_ptr<OutputSink> OpenOutput(const std::string &path)
{
    if (const std::optional<int> own = OwnDescriptor(path)) {
        const int descriptor = ::fcntl(*own, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0)
            throw FileError(
                    FormatText(Translate("cannot write to %s: %s"), {Quoted(path), Reason(errno)}));
        return std::make_unique<DescriptorSink>(descriptor, path);
    }
    const Destination destination = Follow(path);
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    const bool regular = exists && S_ISREG(existing.st_mode);
    if ((exists && !regular && !S_ISDIR(existing.st_mode)) ||
        (regular && destination.throughSystemFolders)) {
        // A regular file reached through the system's folders is another
        // process's open file: it is added to, never cut short.
        const int descriptor =
                ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | (regular ? O_APPEND : 0));
        if (descriptor < 0)
            throw FileError(
                    FormatText(Translate("cannot open %s: %s"), {Quoted(path), Reason(errno)}));
        return std::make_unique<DescriptorSink>(descriptor, path);
    }
    return std::make_unique<ReplacingFile>(path);
}

DescriptorSink::DescriptorSink(int descriptor, std::string path)
    : descriptor_(descriptor), path_(std::move(path))
{
}

DescriptorSink::~DescriptorSink()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

void DescriptorSink::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(FormatText(Translate("cannot write to %s: %s"),
                                       {Quoted(path_), Reason(errno)}));
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool DescriptorSink::IsTerminal() const
{
    return ::isatty(descriptor_) == 1;
}

void DescriptorSink::Finish()
{
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (::close(descriptor) != 0 && errno != EINTR)
        throw FileError(
                FormatText(Translate("cannot write to %s: %s"), {Quoted(path_), Reason(errno)}));
}

ReplacingFile::ReplacingFile(std::string path, Temporary temporary) : path_(std::move(path))
{
    const fs::path target = Follow(path_).path;
    target_ = target.string();

    struct stat existing;
    const bool exists = ::stat(target_.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throw FileError(
                FormatText(Translate("cannot write %s: it is a directory"), {Quoted(path_)}));
    const bool regular = exists && S_ISREG(existing.st_mode);
    // The rename below would replace a file that the user may not write,
    // which the shell's ">" refuses: so it is refused here, before anything
    // is written. Opened without O_TRUNC, it stays as it is.
    if (regular) {
        const int descriptor =
                ::open(target_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0)
            throw FileError(FormatText(Translate("cannot write to %s: %s"),
                                       {Quoted(path_), Reason(errno)}));
        ::close(descriptor);
    }
    const mode_t mode = regular ? existing.st_mode & 07777 : NewFileMode();

    // In the target's directory, so the rename cannot cross file systems;
    // named after the target, cut at a character's start.
    std::string name = target.filename().string();
    if (name.size() > kMostNameBytesInTemporary) {
        std::size_t cut = kMostNameBytesInTemporary;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut;
        name.resize(cut);
    }
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    temporaryStem_ = (folder / ("." + name + ".")).string();
    InstallSignalHandlers();

    int error = 0;
    if (temporary == Temporary::UnnamedWherePossible) {
        file_ = OpenUnnamed(folder.string());
        error = errno;
        if (file_ == kNoFile && !NoUnnamedFiles(error))
            throw FileError(FormatText(Translate("cannot create a file beside %s: %s"),
                                       {Quoted(path_), Reason(error)}));
    }
    if (file_ == kNoFile) {
        // Signals wait while the file is made and its name remembered, so
        // that none can end the program between the two.
        const SignalsHeld held;
        temporaryPath_ = temporaryStem_ + "XXXXXX";
        file_ = ::mkstemp(temporaryPath_.data());
        error = errno;
        if (file_ != kNoFile)
            RememberTemporary(temporaryPath_);
        else
            temporaryPath_.clear();
    }
    if (file_ == kNoFile)
        throw FileError(FormatText(Translate("cannot create a file beside %s: %s"),
                                   {Quoted(path_), Reason(error)}));
    if (::fchmod(Descriptor(file_), mode) != 0)
        Fail(Translate("cannot set the permissions of %s: %s"), errno);
}

ReplacingFile::~ReplacingFile()
{
    Discard();
}

void ReplacingFile::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(Descriptor(file_), bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(Translate("cannot write %s: %s"), errno);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void ReplacingFile::Finish()
{
    if (::fsync(Descriptor(file_)) != 0)
        Fail(Translate("cannot write %s: %s"), errno);
    if (temporaryPath_.empty()) {
        // The unnamed file gets a name now, which the signals' handler
        // knows from the start, for the moment before the rename.
        const SignalsHeld held;
        const int error = LinkUnnamed(Descriptor(file_), temporaryStem_, temporaryPath_);
        if (error != 0)
            Fail(Translate("cannot replace %s: %s"), error);
        RememberTemporary(temporaryPath_);
    }
    const int descriptor = Descriptor(file_);
    file_ = kNoFile;
    if (::close(descriptor) != 0)
        Fail(Translate("cannot write %s: %s"), errno);
    const SignalsHeld held;
    if (::rename(temporaryPath_.c_str(), target_.c_str()) != 0)
        Fail(Translate("cannot replace %s: %s"), errno);
    ForgetTemporary();
    temporaryPath_.clear();
}

void ReplacingFile::Fail(const char *pattern, int error)
{
    Discard();
    throw FileError(FormatText(pattern, {Quoted(path_), Reason(error)}));
}

void ReplacingFile::Discard()
{
    if (file_ != kNoFile)
        ::close(Descriptor(file_));
    file_ = kNoFile;
    if (!temporaryPath_.empty()) {
        const SignalsHeld held;
        ::unlink(temporaryPath_.c_str());
        ForgetTemporary();
    }
    temporaryPath_.clear();
}

} // namespace batch
