/*
 * Runs the command-line host as a separate process and judges it by exit status, printed output
 * and the files it leaves. The fixture writes a short impulse into a fresh folder, lets the host
 * render it and reads the result back. An impulse holds all frequencies equally, so its spectrum
 * after rendering shows the gain of the filters. The program is expected one level above the
 * folder, in the directory the tests run from.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <filesystem>
#include <fstream>

#include "platform/system/Handle.h"
#include "tests/support/Audio.h"

namespace {

namespace fs = std::filesystem;
using SoundFile = sys::Handle<SNDFILE*, sf_close>;

/// Runs vantor-host in an empty folder.
struct Host : testing::Test {
    Host() {
        // Files left by an earlier test would upset the tests that count what is in the folder.
        fs::remove_all(folder);
        fs::create_directory(folder);
    }

    bool run(const std::string& arguments, const std::string& before = "") {
        // Whatever is in `before` runs in the same shell ahead of the host, so a limit set there
        // applies to the host as well. Output goes to a file outside the folder, which keeps it
        // out of the file counts.
        const int status =
            std::system((before + "cd host-test && ../vantor-host " + arguments + " >../host.out 2>&1").c_str());
        output = contents("host.out");
        return status == 0;
    }

    static std::string contents(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    /// An impulse of half of full scale in the last channel.
    void write(const char* name, int format, int channels, int rate = 48000) const {
        SF_INFO info{0, rate, channels, format, 0, 0};
        std::vector<float> samples(std::size_t{10000} * channels);
        // Samples are interleaved, so index channels - 1 is the last channel of the first frame.
        // With two channels that is samples[1], and the left channel stays silent.
        samples[channels - 1] = 0.5f;
        // The temporary handle closes the file at the end of this statement, so the file is
        // complete when the host opens it.
        sf_writef_float(SoundFile(sf_open((folder / name).c_str(), SFM_WRITE, &info)).get(), samples.data(), 10000);
    }

    std::vector<float> readLastChannel(const char* name, SF_INFO& info) const {
        // Opening fills `info` with the format, rate and length that the callers compare.
        const SoundFile file(sf_open((folder / name).c_str(), SFM_READ, &info));
        std::vector<float> channel;
        // The buffer holds one frame of two samples, so this reads mono and stereo files only.
        for (float frame[2]; sf_readf_float(file.get(), frame, 1) == 1;)
            channel.push_back(frame[info.channels - 1]);
        return channel;
    }

    const fs::path folder = "host-test";
    std::string output;
};

TEST_F(Host, RendersAFileAndKeepsItsRateAndFormat) {
    const int cases[][3] = {{SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 96000}, {SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 1, 44100}};
    for (const auto& [format, channels, rate] : cases) {
        write("in", format, channels, rate);
        ASSERT_TRUE(run("render in out --program 'sweep MAKER' --set Mid2Gain=-7.5dB --set LowOnOff=off")) << output;
        EXPECT_EQ(output, "");
        SF_INFO info{};
        const std::vector<float> result = readLastChannel("out", info);
        EXPECT_EQ(std::tuple(info.format, info.channels, info.samplerate, info.frames),
                  std::tuple(format, channels, rate, 10000));
        // Half of full scale is 20 * log10(0.5) = -6.02 dB, and the band adds its -7.5 dB, so
        // about -13.52 dB is expected at 2226 Hz.
        EXPECT_NEAR(test::gainDb(result, 2226, rate), -6.02 - 7.5, 0.02);
    }
}

TEST_F(Host, RendersAFileThatWasStreamedWithoutALength) {
    write("in", SF_FORMAT_WAVEX | SF_FORMAT_PCM_16, 2);
    std::string bytes = contents(folder / "in");
    // The four bytes after the "data" tag are the chunk's length. A writer that cannot seek back
    // leaves them at a placeholder such as 0xFFFFFFFF, and the host has to read to the end of the
    // file instead.
    std::ofstream(folder / "in") << bytes.replace(bytes.find("data") + 4, 4, 4, '\xFF');
    EXPECT_TRUE(run("render in out.WAV")) << output;
}

TEST_F(Host, WarnsWhenItClipsAndDoesNotWrapAround) {
    write("in", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1);
    ASSERT_TRUE(run("render in out --set OutGain=12"));
    // The impulse is at -6.02 dB, and 12 dB more put it at 5.98 dB above full scale, or about
    // 1.99.
    EXPECT_NE(output.find("clips: its peak is 6.0 dB"), std::string::npos) << output;
    SF_INFO info{};
    // The largest 16-bit sample reads back as 32767 / 32768, hence the tolerance. A value that
    // wrapped around would be far from 1.
    EXPECT_NEAR(readLastChannel("out", info).at(0), 1, 1e-4);
}

TEST_F(Host, AMistakeGetsOneLineAndLeavesTheFilesAlone) {
    write("in", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2);
    write("surround", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 6);
    std::ofstream(folder / "text") << "no audio";
    const std::string input = contents(folder / "in");
    // The header still promises the full length, but half of the bytes are gone.
    std::ofstream(folder / "truncated") << input.substr(0, input.size() / 2);
    for (const char* arguments : {"render missing out",
                                  "render text out",
                                  "render surround out",
                                  "render in ./in",
                                  "render in no/out",
                                  "render truncated out",
                                  "render in out.flac",
                                  "render in out.MP3",
                                  "render in .",
                                  "render in",
                                  "render in out --program 10",
                                  "render in out --program",
                                  "render in out --set Bass=1",
                                  "render in out --set OutGain",
                                  "render in out --set OutGain=21",
                                  "render in out --set Mid1Freq=200k",
                                  "render in out --set OutGain=nan",
                                  "render in out --set LowCut=2",
                                  "info --loud",
                                  "play"}) {
        EXPECT_FALSE(run(arguments)) << arguments;
        EXPECT_TRUE(output.starts_with("vantor-host: ") && output.find('\n') == output.size() - 1) << output;
        // The four are the inputs written above: a failed run must leave no output behind, not
        // even a partial one.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 4) << arguments;
    }
    // Rendering "in" to "./in" names the same file twice, and must be refused before the input is
    // overwritten.
    EXPECT_EQ(contents(folder / "in"), input);
}

TEST_F(Host, AFullDiskIsAFailureInEveryFormat) {
    for (const int format : {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}) {
        write("in", format, 2);
        // The limit of one block on the size of a file stands in for a full disk: writing fails
        // partway, after the output was opened.
        EXPECT_FALSE(run("render in out", "ulimit -f 1; ")) << format;
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
        EXPECT_TRUE(run("render in out")) << output;
        // The next format counts the files again and expects just the input.
        fs::remove(folder / "out");
    }
}

TEST_F(Host, ListsDemonstratesAndShows) {
    ASSERT_TRUE(run("render --help"));
    EXPECT_NE(output.find("render IN OUT"), std::string::npos) << output;
    ASSERT_TRUE(run("info --program 8"));
    for (const char* line : {"ID \"Zel2\"", "   2  LowFreq       241 Hz   (20 to 2000)\n", "   8  1940´s\n"})
        EXPECT_NE(output.find(line), std::string::npos) << line;
    ASSERT_TRUE(run("demo --program Notch"));
    EXPECT_NE(output.find("1000 Hz  -60.0 dB"), std::string::npos) << output;
    ASSERT_TRUE(run("editor --screenshot shot.png")) << output;
    EXPECT_GT(fs::file_size(folder / "shot.png"), 10000u) << "more than a blank window";
}

} // namespace
