// The recorder's writing cadence, with a wall clock the test moves: a block goes out after 30
// frames or half a second, whichever comes first, so a slow run loses as little as a fast one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/recording_writer.h"
#include "platform/log/log.h"
#include "support/temp_folder.h"

namespace altar {
namespace {

std::string contents(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct WriterFixture {
    testing::TempFolder tmp{"writer"};
    Log log;
    double now = 100.0;
    std::filesystem::path file = tmp.path() / "run.rec";
    Recording header;

    WriterFixture() {
        log.setConsole(false);
        header.programVersion = "1.2.3";
        header.contentHash = "00ff00ff00ff00ff";
        header.seed = 4;
        header.clockStart = 63900000000;
    }
    std::unique_ptr<RecordingWriter> open() {
        return RecordingWriter::create(file, header, false, log, [this] { return now; });
    }
    // What a reader sees of the file right now.
    Recording read() {
        std::string error;
        auto r = Recording::fromText(contents(file), error);
        EXPECT_TRUE(r.has_value()) << error;
        return r.value_or(Recording{});
    }
};

TEST(RecordingWriter, ABlockGoesOutAfterThirtyFramesOrHalfASecondWhicheverComesFirst) {
    WriterFixture f;
    auto writer = f.open();
    ASSERT_TRUE(writer);
    EXPECT_FALSE(f.read().complete);  // the header is on disk at once
    EXPECT_TRUE(RecordingWriter::isBeingWritten(f.file));

    // Fast frames: nothing shows before the 30th, then all 30 at once.
    for (int n = 1; n <= 29; ++n) {
        writer->frame(n, 0.001f);
    }
    writer->event(30, InputEvent::keyDown(Key::Space));
    EXPECT_EQ(f.read().frameTimes.size(), 0u);
    writer->frame(30, 0.001f);
    EXPECT_EQ(f.read().frameTimes.size(), 30u);
    EXPECT_EQ(f.read().events.count(30), 1u);

    // Slow frames: the half second of wall time sends the block after 3 frames.
    for (int n = 31; n <= 33; ++n) {
        f.now += 0.2;
        writer->frame(n, 0.2f);
    }
    EXPECT_EQ(f.read().frameTimes.size(), 33u);
    writer->frame(34, 0.2f);
    writer->notice(34);
    EXPECT_EQ(f.read().frameTimes.size(), 33u);

    ASSERT_TRUE(writer->finish(34));
    const Recording done = f.read();
    EXPECT_TRUE(done.complete);
    EXPECT_EQ(done.frameTimes.size(), 34u);
    EXPECT_EQ(done.notices.count(34), 1u);
    EXPECT_EQ(done.seed, 4u);
    EXPECT_EQ(done.programVersion, "1.2.3");
    EXPECT_FALSE(RecordingWriter::isBeingWritten(f.file));
}

TEST(RecordingWriter, NeverOverwritesAnotherRecordingOrOneBeingWritten) {
    WriterFixture f;
    auto first = f.open();
    ASSERT_TRUE(first);
    EXPECT_FALSE(f.open());                                                // the name is taken
    EXPECT_FALSE(RecordingWriter::create(f.file, f.header, true, f.log));  // and locked
    EXPECT_TRUE(f.log.contains("Cannot write the recording " + f.file.string() +
                               ": another run writes it"));
    first->frame(1, 0.02f);
    ASSERT_TRUE(first->finish(1));
    EXPECT_EQ(f.read().frameTimes.size(), 1u);  // the refused writer cut nothing
}

}  // namespace
}  // namespace altar
