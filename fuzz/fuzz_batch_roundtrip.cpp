// Coordinate files as people write them, made from libFuzzer's bytes
// (RoundTripInput.h), through the batch converter: a line that converts
// gives back the point it means, never another; the clean lines of plainly
// readable layouts convert; every input line gives one output line and the
// counts add up (RoundTripCheck.h). A finding is reported with the file and
// the output, then stops the run.
#include "RoundTripCheck.h"
#include "RoundTripInput.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    roundtrip::ByteChooser chooser(std::span(data, size));
    const roundtrip::RoundTripCase roundTrip = roundtrip::GenerateCase(chooser);
    const roundtrip::BatchRun run =
            roundtrip::RunConverter(roundTrip.text, roundTrip.layout.request);
    const std::vector<roundtrip::Finding> findings = roundtrip::Check(roundTrip, run);
    if (!findings.empty()) {
        std::fprintf(stderr, "%s", roundtrip::Report(roundTrip, run, findings).c_str());
        __builtin_trap();
    }
    return 0;
}
