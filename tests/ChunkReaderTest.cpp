// Reading in chunks of whole lines: nothing lost or split, the last line
// without a break, lines longer than the limit handed out in pieces of
// bounded size with their break, and read errors reported.
#include "ChunkReader.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

struct ReadCase
{
    const char *name;
    std::string input;
    std::size_t chunkBytes, maxLineBytes;
    // The chunks expected; "<too long:TEXT>" and the line's break for the
    // pieces of an overlong line, joined.
    std::vector<std::string> chunks;
};

// The chunks as the table writes them, each piece checked to stay within
// the reader's bound.
std::vector<std::string> ReadAll(std::istream &in, std::size_t chunkBytes, std::size_t maxLineBytes)
{
    batch::ChunkReader reader(in, chunkBytes, maxLineBytes);
    std::vector<std::string> chunks;
    std::string overlong;
    batch::Chunk chunk;
    while (reader.Next(chunk)) {
        if (!chunk.tooLongLine) {
            EXPECT_TRUE(overlong.empty()) << "an overlong line without its last piece";
            chunks.push_back(chunk.text);
            continue;
        }
        EXPECT_LE(chunk.text.size(), chunkBytes + maxLineBytes);
        EXPECT_EQ(chunk.text.find_first_of("\r\n"), std::string::npos);
        overlong += chunk.text;
        if (chunk.lineEnds) {
            chunks.push_back("<too long:" + overlong + ">" + std::string(chunk.lineBreak));
            overlong.clear();
        }
    }
    EXPECT_TRUE(overlong.empty()) << "an overlong line without its last piece";
    return chunks;
}

void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << c.name;
}

class ChunkReading : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ChunkReading, HandsOutWholeLines)
{
    const ReadCase &c = GetParam();
    std::istringstream in(c.input);
    EXPECT_EQ(ReadAll(in, c.chunkBytes, c.maxLineBytes), c.chunks);
    std::istringstream again(c.input);
    batch::ChunkReader reader(again, c.chunkBytes, c.maxLineBytes);
    batch::Chunk chunk;
    while (reader.Next(chunk)) { }
    EXPECT_EQ(reader.BytesRead(), c.input.size());
}

INSTANTIATE_TEST_SUITE_P(
        Inputs, ChunkReading,
        testing::Values(
                ReadCase {"Empty", "", 8, 16, {}},
                ReadCase {"OneChunk", "a\nb\n", 8, 16, {"a\nb\n"}},
                ReadCase {"CutAtTheLastBreak", "aa\nbb\ncc\ndd\n", 8, 16, {"aa\nbb\n", "cc\ndd\n"}},
                ReadCase {"LastLineWithoutBreak", "aa\nbb", 8, 16, {"aa\n", "bb"}},
                // Reading goes on until a break; the chunk then holds all the
                // whole lines read.
                ReadCase {"LineLongerThanAChunk",
                          "0123456789abc\nd\n",
                          4,
                          16,
                          {"0123456789abc\nd\n"}},
                ReadCase {"LineAtTheLimit", "0123456789\nd\n", 4, 10, {"0123456789\n", "d\n"}},
                ReadCase {"LineBeyondTheLimit",
                          "a\n0123456789x\nd\n",
                          4,
                          10,
                          {"a\n", "<too long:0123456789x>\n", "d\n"}},
                ReadCase {"LastLineBeyondTheLimit",
                          "a\n0123456789xyz",
                          4,
                          10,
                          {"a\n", "<too long:0123456789xyz>"}},
                ReadCase {"CarriageReturnsKept", "a\r\nb\r\n", 64, 64, {"a\r\nb\r\n"}},
                // Lines that end in CR alone, as older files and some
                // instruments write them, are lines too: not one line over
                // the limit.
                ReadCase {
                        "CarriageReturnsAlone", "aa\rbb\rcc\rdd\r", 8, 8, {"aa\rbb\r", "cc\rdd\r"}},
                // A CR at a chunk's end may be the first half of CR LF: the
                // chunk ends before its line, which goes whole to the next.
                ReadCase {"CrLfAcrossTheChunkEnd", "abc\r\nd\r\n", 4, 16, {"abc\r\nd\r\n"}},
                ReadCase {"CrInsideTheChunk", "a\rbc\r\nd\n", 4, 16, {"a\r", "bc\r\n", "d\n"}},
                ReadCase {"CrLastOfAll", "a\rb\r", 64, 64, {"a\rb\r"}},
                ReadCase {"LongLineEndingInCr",
                          "0123456789x\rd\r",
                          4,
                          10,
                          {"<too long:0123456789x>\r", "d\r"}},
                ReadCase {"LongLineEndingInCrLf",
                          "0123456789xyz\r\nd\n",
                          4,
                          10,
                          {"<too long:0123456789xyz>\r\n", "d\n"}},
                // Many times the limit: pieces of a chunk each after the first.
                ReadCase {"LineOfManyPieces",
                          std::string(100, 'x') + "\nd\n",
                          4,
                          10,
                          {"<too long:" + std::string(100, 'x') + ">\n", "d\n"}},
                // The break right after a piece: the last piece is empty.
                ReadCase {"BreakAfterAWholePiece",
                          std::string(15, 'x') + "\r\nd\n",
                          4,
                          10,
                          {"<too long:" + std::string(15, 'x') + ">\r\n", "d\n"}},
                ReadCase {"TwoOverlongLines",
                          std::string(12, 'x') + "\n" + std::string(13, 'y') + "\r",
                          4,
                          10,
                          {"<too long:" + std::string(12, 'x') + ">\n",
                           "<too long:" + std::string(13, 'y') + ">\r"}}),
        [](const testing::TestParamInfo<ReadCase> &row) { return row.param.name; });

// A stream buffer that gives some bytes and then fails as a disk would.
class FailingBuffer : public std::streambuf
{
protected:
    int_type underflow() override
    {
        if (given_)
            throw std::ios_base::failure("device error");
        given_ = true;
        setg(text_, text_, text_ + 4);
        return traits_type::to_int_type(text_[0]);
    }

private:
    char text_[5] = "a\nb\n";
    bool given_ = false;
};

TEST(ChunkReader, ReportsReadErrors)
{
    FailingBuffer buffer;
    std::istream in(&buffer);
    batch::ChunkReader reader(in, 64, 64);
    batch::Chunk chunk;
    EXPECT_THROW(reader.Next(chunk), batch::ReadError);
}

} // namespace
