// Folders, FIFOs, devices, sockets and huge sparse files in the place of an input file: never
// read, never waited on, never sized into memory.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/line_list.h"
#include "testsupport/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using Status = platform::FileBytes::Status;

using Folder = testsupport::TempFolder;

TEST(SpecialFiles, AreFilesThatDoNotOpen) {
  Folder folder;
  const std::string fifo = (folder.path() / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string socketPath = (folder.path() / "socket").string();
  // A socket bound to a path leaves a socket file there; it is closed at the end of the test.
  const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  // Each path must be refused by every reader: the kind test, the bounded whole read, the read of
  // the start and the line-list load.
  for (const std::string& path : {fifo, socketPath, std::string("/dev/zero"), std::string("/dev/null")}) {
    EXPECT_FALSE(platform::IsRegularFile(path)) << path;
    // The 1 MiB limit plays no part here; the refusal comes from the file's kind, with its own
    // message.
    const platform::FileBytes read = platform::ReadRegularFile(path, 1 << 20);
    EXPECT_EQ(read.status, Status::CannotOpen) << path;
    EXPECT_NE(read.error.find("not a regular file"), std::string::npos) << read.error;
    EXPECT_EQ(platform::ReadFileStart(path, 20).status, Status::CannotOpen) << path;
    platform::LineList lines;
    std::string error;
    EXPECT_FALSE(lines.LoadFromFile(path, &error)) << path;
  }
  // Nor is a FIFO written to as a log: it would wait for a reader.
  platform::AppendingFile log;
  std::string error;
  // The append open fails because the file is not regular.
  EXPECT_FALSE(log.Open(fifo, &error));
  EXPECT_NE(error.find("cannot write " + fifo), std::string::npos) << error;
  close(listener);
}

TEST(SpecialFiles, AHugeSparseFileIsRefusedWithoutReading) {
  Folder folder;
  const std::string sparse = (folder.path() / "sparse.tec").string();
  ASSERT_TRUE(platform::ReplaceFile(sparse, ""));
  // truncate extends the empty file to 100 GiB without writing data, so only its reported size is
  // huge.
  ASSERT_EQ(truncate(sparse.c_str(), 100LL << 30), 0);
  const platform::FileBytes read = platform::ReadRegularFile(sparse, 16 << 20);
  // Against a 16 MiB limit the whole read must report TooLarge and return no bytes.
  EXPECT_EQ(read.status, Status::TooLarge);
  EXPECT_TRUE(read.bytes.empty());
  // Reading just the first 28 bytes still works and gives the zeros of the hole.
  EXPECT_EQ(platform::ReadFileStart(sparse, 28).bytes, std::string(28, '\0'));
}

}  // namespace
