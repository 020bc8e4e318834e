/*
 * Equalises an audio file block by block and writes it in the input's own format. render first
 * checks the input and the output's name, then sets up the plug-in, and only then opens a
 * PendingFile to write to. That file takes its final name after it has been closed and its frames
 * counted again. Any failure throws, and the unwinding removes the partial file.
 */
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <span>
#include <stdexcept>

#include "platform/system/Handle.h"
#include "platform/system/Text.h"
#include "tools/host/Commands.h"

namespace host {
namespace {

namespace fs = std::filesystem;
using SoundFile = sys::Handle<SNDFILE*, sf_close>;

// Frames, not samples: a stereo block holds 8192 floats. The plug-in is told the same size in
// render.
constexpr int kBlockSize = 4096;

/// Is written beside its destination and takes that name only when complete, so that neither a failure nor Ctrl-C
/// leaves anything behind. One for each run of the program.
class PendingFile {
public:
    explicit PendingFile(const std::string& destination) : m_destination(destination) {
        // Set before the handlers below are installed, as they read it. The process ID keeps two
        // runs apart, and the same folder lets the rename stay within one file system.
        s_path = destination + ".partial-" + std::to_string(getpid());
        for (const int number : {SIGINT, SIGTERM, SIGHUP, SIGSEGV})
            std::signal(number, removeAndDie);
        std::signal(SIGXFSZ, SIG_IGN); // a write error like any other
    }
    // After complete, nothing has this name any more, and the call does nothing.
    ~PendingFile() { unlink(path()); }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    static const char* path() { return s_path.c_str(); }
    void complete() const { fs::rename(s_path, m_destination); }

private:
    static void removeAndDie(int number) {
        // A signal handler may call only a few functions; unlink, signal and raise are among them.
        // Raising the signal again with its default action lets the parent process see what ended
        // the program.
        unlink(path());
        std::signal(number, SIG_DFL);
        std::raise(number);
    }

    static inline std::string s_path;
    const std::string m_destination;
};

/// By decoding them all, because libsndfile's lossy encoders do not report a write that failed.
sf_count_t countFrames(const char* file) {
    SF_INFO format{};
    const SoundFile in(sf_open(file, SFM_READ, &format));
    sf_count_t total = 0;
    float block[2 * kBlockSize];
    // A file that does not open counts as 0 frames, which render then reports as a loss.
    while (const sf_count_t frames = in ? sf_readf_float(in.get(), block, kBlockSize) : 0)
        total += frames;
    return total;
}

[[noreturn]] void fail(const char* action, const std::string& file, const std::string& reason) {
    throw std::runtime_error(std::string("cannot ") + action + " " + file + ": " + reason);
}

/// Whether a WAV or AIFF header promises more audio than the file has room for. libsndfile takes what is there, and
/// says nothing.
bool isTruncated(SNDFILE* in, const std::string& file) {
    constexpr unsigned kUnknownLength = 0x7F000000; // and above: what programs write that stream into a pipe
    for (SF_CHUNK_INFO chunk : {SF_CHUNK_INFO{"data", 4, 0, nullptr}, SF_CHUNK_INFO{"SSND", 4, 0, nullptr}}) {
        const SF_CHUNK_ITERATOR* found = sf_get_chunk_iterator(in, &chunk);
        // The first of the two chunks found decides: 5000 bytes promised in a file of 3000 means
        // truncated. A pipe has no size to compare with, so it passes.
        if (found && sf_get_chunk_size(found, &chunk) == SF_ERR_NO_ERROR && fs::is_regular_file(file))
            return chunk.datalen > fs::file_size(file) && chunk.datalen < kUnknownLength;
    }
    return false;
}

/// Whether the name's extension promises another kind of audio file. An unknown one promises nothing.
bool isMisnamed(const fs::path& file, int format) {
    // Matches no container type, so these extensions are refused for every input.
    constexpr int kNeverWritten = 0;
    constexpr std::pair<const char*, int> kExtensions[] = {
        {".wav", SF_FORMAT_WAV},   {".wav", SF_FORMAT_WAVEX}, {".wav", SF_FORMAT_RF64}, {".w64", SF_FORMAT_W64},
        {".aif", SF_FORMAT_AIFF},  {".aiff", SF_FORMAT_AIFF}, {".caf", SF_FORMAT_CAF},  {".au", SF_FORMAT_AU},
        {".flac", SF_FORMAT_FLAC}, {".ogg", SF_FORMAT_OGG},   {".opus", SF_FORMAT_OGG}, {".mp3", SF_FORMAT_MPEG},
        {".m4a", kNeverWritten},   {".aac", kNeverWritten},   {".wma", kNeverWritten},
    };
    bool isKnown = false;
    for (const auto& [extension, container] : kExtensions) {
        if (!sys::equalsIgnoreCase(file.extension().string(), extension))
            continue;
        if (container == (format & SF_FORMAT_TYPEMASK))
            return false;
        // An extension can have several rows, so a mismatch is final only after all of them:
        // "a.wav" passes for RF64 at the third row, but fails for FLAC.
        isKnown = true;
    }
    return isKnown;
}

// Floating-point encodings keep samples beyond full scale; render limits the samples for all
// others.
bool holdsOvers(int format) {
    const int encoding = format & SF_FORMAT_SUBMASK;
    return encoding == SF_FORMAT_FLOAT || encoding == SF_FORMAT_DOUBLE;
}

/// Equalises one block of interleaved samples in place.
void equalise(const HostedPlugin& plugin, std::span<float> samples, int channels) {
    // The plug-in wants one array per channel. In stereo, sample 5 goes to frame 2 of the second
    // plane. Callers must keep to two channels and kBlockSize frames, as the planes have no more
    // room.
    float planes[2][kBlockSize];
    float* pointers[] = {planes[0], planes[1]};
    const int count = static_cast<int>(samples.size());
    for (int i = 0; i < count; ++i)
        planes[i % channels][i / channels] = samples[i];
    plugin.process(pointers, pointers, count / channels);
    for (int i = 0; i < count; ++i)
        samples[i] = planes[i % channels][i / channels];
}

} // namespace

bool canRender() {
    return true;
}

void render(const Options& options) {
    const std::string &inName = options.files[0], &outName = options.files[1];
    SF_INFO format{};
    const SoundFile in(sf_open(inName.c_str(), SFM_READ, &format));
    if (!in)
        fail("read", inName, sf_strerror(nullptr));
    if (isTruncated(in.get(), inName))
        fail("read", inName, "it is truncated: its header promises more audio than it holds");
    if (format.channels > 2)
        fail("equalise", inName, "it has more than two channels");
    if (format.samplerate < 100 || format.samplerate > 10'000'000)
        fail("equalise", inName, "its sample rate is outside 100 Hz to 10 MHz");
    // `equivalent` also recognises the input under another path or through a link. Any other plain
    // file may be replaced.
    if (fs::exists(outName) && (!fs::is_regular_file(outName) || fs::equivalent(inName, outName)))
        fail("write", outName, fs::is_regular_file(outName) ? "it is the input" : "it is not a plain file");
    if (isMisnamed(outName, format.format))
        fail("write", outName, "render keeps the input's format, and this name is that of another");

    const HostedPlugin plugin;
    configure(plugin, options);
    plugin.start(static_cast<float>(format.samplerate), kBlockSize, format.channels);

    // Declared before `out`, so that on a failure the output is closed first and removed after. A
    // bad setting has already thrown by now and leaves no file.
    const PendingFile pending(outName);
    SoundFile out(sf_open(PendingFile::path(), SFM_WRITE, &format));
    if (!out)
        fail("write", outName, sf_strerror(nullptr));
    // Makes libsndfile limit samples when it converts them to integers, where they could otherwise
    // wrap round.
    sf_command(out.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);

    float peak = 0;
    sf_count_t written = 0;
    float block[2 * kBlockSize];
    while (const sf_count_t frames = sf_readf_float(in.get(), block, kBlockSize)) {
        const std::span<float> samples(block, frames * format.channels);
        equalise(plugin, samples, format.channels);
        for (float& sample : samples) {
            // Measured before the limiting, or the warning at the end could not tell by how much
            // the audio exceeds full scale.
            peak = std::max(peak, std::abs(sample));
            sample = holdsOvers(format.format) ? sample : std::clamp(sample, -1.0f, 1.0f);
        }
        // A read can fail after delivering some frames. That block is dropped, and the check after
        // the loop reports the error.
        if (sf_error(in.get()) != SF_ERR_NO_ERROR)
            break;
        if (sf_writef_float(out.get(), block, frames) != frames)
            fail("write", outName, sf_strerror(out.get()));
        written += frames;
    }
    if (sf_error(in.get()) != SF_ERR_NO_ERROR)
        fail("read", inName, sf_strerror(in.get()));
    // `release` keeps the Handle from closing the file a second time, and lets the error from
    // closing be seen.
    if (const int error = sf_close(out.release()))
        fail("write", outName, sf_error_number(error));
    // Only fewer frames count as a loss, since lossy encoders may pad the end.
    if (countFrames(PendingFile::path()) < written)
        fail("write", outName, "not all of it reached the disk");
    pending.complete();

    if (peak > 1) {
        // A peak of 2.0 is reported as 6.0 dB.
        std::fprintf(stderr, "vantor-host: warning: %s clips%s: its peak is %.1f dB above full scale; lower OutGain\n",
                     outName.c_str(), holdsOvers(format.format) ? " when played" : "", 20 * std::log10(peak));
    }
}

} // namespace host
