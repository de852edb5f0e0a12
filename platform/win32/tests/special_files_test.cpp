// Devices and pipes in the place of an input file: never read, never waited on.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/files.h"

namespace {
using Status = platform::FileBytes::Status;

TEST(SpecialFiles, DevicesAndPipesAreFilesThatDoNotOpen) {
  // The process id in the name keeps this pipe apart from the pipe of any other test run at the
  // same time.
  const std::string pipe = "\\\\.\\pipe\\wire_special_files_" + std::to_string(GetCurrentProcessId());
  // The server end must exist for the path to name a pipe at all: one instance, with 64-byte
  // buffers.
  const HANDLE server = CreateNamedPipeA(pipe.c_str(), PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 64, 64, 0,
                                         nullptr);
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  // A named pipe and the NUL device. Each reading call must refuse them, answering CannotOpen or
  // false, rather than read or block on them.
  for (const std::string& path : {pipe, std::string("NUL")}) {
    const platform::FileBytes read = platform::ReadRegularFile(path, 1 << 20);
    EXPECT_EQ(read.status, Status::CannotOpen) << path;
    EXPECT_EQ(platform::ReadFileStart(path, 20).status, Status::CannotOpen) << path;
    std::string error;
    EXPECT_FALSE(platform::ReadWholeFile(path, &error)) << path;
  }
  CloseHandle(server);
}

}  // namespace
