// prepocet-batch: converts files of coordinates between WGS-84 and S-JTSK.
#include "BatchCommand.h"
#include "FloatingPoint.h"
#include "StandardStreams.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    UseExtendedPrecision();
    batch::UseBinaryStandardStreams();
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return batch::RunBatch(args,
                           {std::cin, std::cout, std::cerr, batch::StandardErrorIsTerminal(),
                            batch::StandardOutputIsTerminal()});
}
