// Buffered text-file output with an I/O check after each statement.
//
// The operations never throw: each records the code of its failure, and
// once a code is recorded the following operations do nothing. CheckIoResult
// raises EInOutError for a recorded code and clears it, so the caller checks
// after every statement and the next file starts clean. The recorded code
// belongs to the calling thread.
//
// Writes collect in a 128-byte buffer. A disk file or a pipe receives whole
// 128-byte blocks while text is written and the rest at Close; a character
// device is sent the buffer at the end of every statement.
//
// A failing system call gives the code of its failure (SystemCalls.h).
// A file whose kind cannot be named fails with 105, one written before it is
// opened with 103.
#pragma once

#include "SystemCalls.h"

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

inline constexpr int kIoFileNotOpen = 103;
inline constexpr int kIoUnknownFileKind = 105;

// Raises EInOutError if an operation of this thread recorded a failure.
void CheckIoResult();

class TextFile
{
public:
    explicit TextFile(SystemCalls &calls = CurrentSystemCalls());
    // Releases a handle left open by a failure without writing the buffer
    // (SystemCalls::Abandon).
    ~TextFile();
    TextFile(const TextFile &) = delete;
    TextFile &operator=(const TextFile &) = delete;

    void Assign(std::string path);
    // Creates the file, or opens it to be written anew (an existing regular
    // file beside itself until Close, SystemCalls.h).
    void Rewrite();
    // One write statement: the pieces in order, then the statement's end.
    void Write(std::initializer_list<std::string_view> pieces);
    // One write statement ended by a line end (CR LF).
    void WriteLine(std::initializer_list<std::string_view> pieces);
    // Sends what is left in the buffer and closes the file, which then takes
    // the place of the one it replaces.
    void Close();

private:
    static constexpr std::size_t kBufferSize = 128;
    static constexpr FileHandle kNoHandle = -1;

    void Put(std::string_view bytes);
    void SendBuffer();
    void EndStatement();
    bool Failed() const;
    void Record(int code);

    SystemCalls &calls_;
    std::string path_;
    FileHandle handle_ = kNoHandle;
    FileKind kind_ = FileKind::Unknown;
    std::array<char, kBufferSize> buffer_ {};
    std::size_t used_ = 0;
};
