#include "platform/input_file.h"
#include "support/file_test.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace dt::test {
namespace {

namespace fs = std::filesystem;

using InputFileTest = FileTest;

TEST_F(InputFileTest, WhatIsNotARegularFileOrTooLargeIsRefusedWithoutWaiting)
{
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    write("big", std::string(101, 'x'));
    struct Case {
        const char* label;
        fs::path file;
        const char* problem;
    };
    const Case cases[] = {
        {"a FIFO without a writer", fifo, "not a regular file"},
        {"a directory", dir, "not a regular file"},
        {"an endless device", "/dev/zero", "not a regular file"},
        {"over the bound", dir / "big", "larger than 100 bytes"},
        {"missing", dir / "none", "cannot be read (No such file or directory)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string problem;
        EXPECT_FALSE(InputFile::open(c.file, 100, problem));
        EXPECT_EQ(problem, c.problem);
        problem.clear();
        EXPECT_FALSE(readInputFile(c.file, 100, problem));
        EXPECT_EQ(problem, c.problem);
    }
}

TEST_F(InputFileTest, AFileWithinItsBoundIsReadWhole)
{
    const std::string text = "one\r\ntwo\n" + std::string(91, 'z');
    std::string problem;
    EXPECT_EQ(readInputFile(write("fits", text), 100, problem), text);
    EXPECT_EQ(readInputFile(write("empty", ""), 100, problem), "");
}

TEST(ReadLine, EndsOfLineFromEitherSystemReadTheSame)
{
    for (const char* text : {"axis 1 Mouse X\nend 4\n\nlast", "axis 1 Mouse X\r\nend 4\r\n\r\nlast"}) {
        SCOPED_TRACE(::testing::PrintToString(std::string(text)));
        std::istringstream in(text);
        std::string line;
        EXPECT_EQ(readLine(in, line, 20), LineRead::Line);
        EXPECT_EQ(line, "axis 1 Mouse X");
        EXPECT_EQ(readLine(in, line, 20), LineRead::Line);
        EXPECT_EQ(line, "end 4");
        EXPECT_EQ(readLine(in, line, 20), LineRead::Line);
        EXPECT_EQ(line, "");
        EXPECT_EQ(readLine(in, line, 20), LineRead::Line);
        EXPECT_EQ(line, "last");
        EXPECT_EQ(readLine(in, line, 20), LineRead::End);
    }
}

TEST(ReadLine, ALineOverTheBoundStopsTheReading)
{
    std::string line;
    std::istringstream exact(std::string(8, 'a') + "\r\n" + std::string(8, 'b'));
    EXPECT_EQ(readLine(exact, line, 8), LineRead::Line);
    EXPECT_EQ(line, std::string(8, 'a'));
    EXPECT_EQ(readLine(exact, line, 8), LineRead::Line);

    std::istringstream over(std::string(9, 'a') + "\nnext\n");
    EXPECT_EQ(readLine(over, line, 8), LineRead::TooLong);
    std::istringstream unended(std::string(9, 'a'));
    EXPECT_EQ(readLine(unended, line, 8), LineRead::TooLong);
    std::istringstream zeros(std::string(1 << 20, '\0'));
    EXPECT_EQ(readLine(zeros, line, 1000), LineRead::TooLong);
    EXPECT_LE(line.size(), 1001u) << "reading stops at the bound";
}

} // namespace
} // namespace dt::test
