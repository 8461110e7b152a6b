#pragma once

#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace dt::test {

// An input file and what a reader must refuse it for.
struct RefusedFile {
    const char* label;
    std::filesystem::path file;
    std::string message;
};

// A folder of the test's own to write the files it reads into.
class FileTest : public ::testing::Test {
protected:
    std::filesystem::path write(const std::string& name, const std::string& content) const
    {
        std::ofstream(dir / name, std::ios::binary) << content;
        return dir / name;
    }

    // What no reader of text files may open as one: a FIFO nobody writes, an
    // endless device and a directory, and a file that is not there.
    std::vector<RefusedFile> noTextFiles() const
    {
        const std::filesystem::path fifo = dir / "fifo";
        EXPECT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const std::filesystem::path missing = dir / "none";
        return {
            {"a FIFO nobody writes", fifo, fifo.string() + ": not a regular file"},
            {"an endless device", "/dev/zero", "/dev/zero: not a regular file"},
            {"a directory", dir, dir.path().string() + ": not a regular file"},
            {"missing", missing, missing.string() + ": cannot be read (No such file or directory)"},
        };
    }

    TempDir dir{"downtown-files"};
};

} // namespace dt::test
