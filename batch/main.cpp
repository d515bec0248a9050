// prepocet-batch: converts files of coordinates between WGS-84 and S-JTSK.
#include "BatchCommand.h"

#include <iostream>
#include <string>
#include <vector>

#include <unistd.h>

int main(int argc, char **argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return batch::RunBatch(args, {std::cin, std::cout, std::cerr, ::isatty(STDERR_FILENO) == 1});
}
