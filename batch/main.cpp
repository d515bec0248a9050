// prepocet-batch: converts files of coordinates between WGS-84 and S-JTSK.
#include "BatchCommand.h"
#include "FloatingPoint.h"
#include "Messages.h"
#include "StandardStreams.h"

#include <iostream>
#include <span>
#include <string>
#include <vector>

#ifdef _WIN32
#include "AnsiText.h"
#endif

namespace {

// The arguments after the program's name, UTF-8.
int Run(std::span<const std::string> args)
{
    UseExtendedPrecision();
    batch::UseUserLanguage();
    batch::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    batch::UseConsoleText();
    return batch::RunBatch(args,
                           {std::cin, std::cout, std::cerr, batch::StandardErrorIsTerminal(),
                            batch::StandardOutputIsTerminal()});
}

} // namespace

#ifdef _WIN32
// Windows gives the command line as UTF-16, which holds any name; the
// narrow arguments of main would hold only the ANSI code page's letters.
int wmain(int argc, wchar_t **argv);

int wmain(int argc, wchar_t **argv)
{
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i)
        args.push_back(Utf8FromWide(argv[i]));
    return Run(args);
}
#else
int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return Run(args);
}
#endif
