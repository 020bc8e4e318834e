/*
 * Connects the host's calls to the equaliser through a shared store of values. A change of
 * parameter or program is written to the store first, and the algorithm pulls it later under the
 * m_bProcessing guard, either at the start of an audio block or at once through tryUpdateAlgo. A
 * rebuild replaces the algorithm under the same guard, and m_bAlgoReady with m_nAlgoBlockSize
 * tells a block whether it may run. The store is made in createEditor, which has to come before
 * the calls that read it.
 */
#include "plugin/ZelPlugIn.h"

#include <cmath>
#include <optional>

#include "editor/ZelEditor.h"
#include "platform/system/Text.h"
#include "plugin/Versions.h"

namespace {

constexpr int kNumChannels = 2;
constexpr int kNumPrograms = 10;
constexpr int kUIDescriptionId = 2001;

std::string displayText(float plain, ParameterKind kind) {
    switch (kind) {
        case ParameterKind::kOn:
        case ParameterKind::kCutMode:
            return plain > 0.5f ? "On" : "Off";
        case ParameterKind::kOutputGain:
        case ParameterKind::kGain:
            return sys::formatFixed(plain, 2, 1);
        case ParameterKind::kFrequency:
            return sys::formatFixed(plain, 2, 0);
        default:
            return sys::formatFixed(plain, 2, 2);
    }
}

} // namespace

std::unique_ptr<AudioEffect> createEffectInstance(audioMasterCallback audioMaster) {
    auto instance = std::make_unique<ZelPlugIn>(audioMaster);
    // Runs only once the object is complete, because virtual calls made during the base
    // constructor would not reach the overrides of ZelPlugIn.
    instance->setupInstance();
    return instance;
}

ZelPlugIn::ZelPlugIn(audioMasterCallback audioMaster)
    : CPluginBasis(audioMaster, kNumChannels, kNumChannels, fourCharacterCode("Zel2"), kNumControlsVST, kNumControlsVST,
                   kNumPrograms) {
    checkPluginLibVersion(kPluginLibVersionUsed);
}

ZelPlugIn::~ZelPlugIn() {
    // The editor itself outlives the store, but closing it can still set a parameter.
    if (AEffEditor* editor = getEditor())
        editor->close();
}

void ZelPlugIn::createEditor() {
    // A store that already exists is kept, so creating the editor again does not lose the values
    // in it.
    if (!m_pOpcodes)
        m_pOpcodes = std::make_unique<ZelOpcodes>();
    const UIResourceSet resources{kUIDescriptionId, kUIDescriptionId, kUIDescriptionId, "ui.bin"};
    setEditor(std::make_unique<ZelEditor>(this, m_pOpcodes.get(), &resources));
    getEditorBasis()->preloadUIDescription();
    initPrograms();
}

std::intptr_t ZelPlugIn::dispatcher(int opcode, int index, std::intptr_t value, void* ptr, float opt) {
    // While blocks take every change and answer every request, an idle stays out of their way.
    const bool blocksAreBehind = m_pOpcodes->m_nNumChanged > 0 || m_pOpcodes->m_bDisplayRequest;
    if (opcode == effEditOpen || (opcode == effEditIdle && blocksAreBehind))
        tryUpdateAlgo();
    return CPluginBasis::dispatcher(opcode, index, value, ptr, opt);
}

bool ZelPlugIn::getEffectName(char* text) {
    sys::copyText({text, kVstMaxEffectNameLen}, "Vantor");
    return true;
}

void ZelPlugIn::processAudio(float** inputs, float** outputs, int sampleFrames, bool accumulate) {
    const std::scoped_lock guard(m_bProcessing);
    // The algorithm was built for m_nAlgoBlockSize frames at most: after a build for 512, a block
    // of 1024 is skipped whole.
    if (!m_bAlgoReady || sampleFrames > m_nAlgoBlockSize) // another thread rebuilt it, or is about to
        return;
    updateAlgoParameters();
    m_pAlgo->process(inputs, outputs, sampleFrames, accumulate);
    updateAlgoDisplay();
}

void ZelPlugIn::updateAlgoParameters() {
    if (m_pAlgo)
        pullUnlessRecalling([this] { m_pAlgo->updateParameters(m_pOpcodes.get()); });
}

void ZelPlugIn::updateAlgoDisplay() {
    // The display lock is tested first, so a locked display leaves the request pending. The
    // exchange then uses the request up, and one request gives at most one update.
    if (m_pOpcodes->m_nDisplayLock <= 0 && m_pOpcodes->m_bDisplayRequest.exchange(false) && m_pAlgo)
        m_pAlgo->updateDisplay(m_pOpcodes.get());
}

void ZelPlugIn::tryUpdateAlgo() {
    if (m_pOpcodes->m_nUpdateLock > 0)
        return;
    // Only tries the guard: waiting here would hold up the caller for the rest of a running block.
    const std::unique_lock guard(m_bProcessing, std::try_to_lock);
    if (!guard || !m_bAlgoReady)
        return;
    updateAlgoParameters();
    m_pAlgo->updateDisplay(m_pOpcodes.get());
}

void ZelPlugIn::setupAlgo() {
    // Cleared before the wait for the guard, so that a block that gets the guard first turns back
    // instead of using an algorithm that is about to go.
    m_bAlgoReady = false;
    const std::scoped_lock guard(m_bProcessing);
    m_bAlgoReady = false; // again: a rebuild on another thread may have got in first
    m_nAlgoBlockSize = 0;
    // The settings are copied out before the old algorithm is freed, and it is freed before the
    // new one is allocated, so the two never take up memory together.
    const auto oldSettings = m_pAlgo ? std::optional(m_pAlgo->getSettings()) : std::nullopt;
    m_pAlgo.reset();

    const float sampleRate = getSampleRate();
    // At 32000 the limit is 15680, just below half the rate. From 40000 upwards it is 20000.
    m_fMaxFrequency = sampleRate < 40000 ? 0.49f * sampleRate : 20000;
    const int speakers = m_nSpeakerCount;
    m_nChannels = std::min(speakers != -1 ? speakers : m_nLastInputChannels.load(), kNumChannels);
    // On failure m_bAlgoReady stays false, and blocks return early until a later rebuild succeeds.
    if (!createAlgo(m_nChannels, static_cast<int>(sampleRate), m_nChannels))
        return;

    getAeffect()->initialDelay = m_pAlgo->getLatency();
    if (oldSettings) // during a recall the pull below is skipped, and the old program has to sound on
        m_pAlgo->setSettings(*oldSettings);
    m_pOpcodes->setAllChanged(); // before any block can run, so that none has half-set filters
    updateAlgoParameters();
    m_bAlgoReady = true;
}

ZelAlgo* ZelPlugIn::createAlgo(int channels, int sampleRate, int outChannels) {
    // Read once, so the size that the algorithm is built for and the size that blocks are checked
    // against are the same.
    const int blockSize = getBlockSize();
    try {
        m_pAlgo = std::make_unique<ZelAlgo>(channels, sampleRate, outChannels, blockSize);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    m_nAlgoBlockSize = blockSize;
    return m_pAlgo.get();
}

void ZelPlugIn::resume() {
    // setupAlgo takes the guard itself, so it is called before the guard is taken here.
    if (hasConfigChanged())
        setupAlgo();
    const std::scoped_lock guard(m_bProcessing);
    if (m_pAlgo)
        m_pAlgo->resume();
}

void ZelPlugIn::suspend() {
    const std::scoped_lock guard(m_bProcessing);
    if (m_pAlgo)
        m_pAlgo->suspend();
}

bool ZelPlugIn::setSpeakerArrangement(const VstSpeakerArrangement* /*input*/, const VstSpeakerArrangement* output) {
    // A negative count is refused, which keeps -1 free to mean that no arrangement has come yet.
    if (!output || output->numChannels < 0)
        return false;
    m_nSpeakerCount = output->numChannels;
    m_bArrangementChanged = true;
    return true;
}

float ZelPlugIn::limitFrequency(int index, float value) const {
    const auto [kind, band] = roleOf(index);
    if (kind != ParameterKind::kFrequency || band == kBandLow || !std::isfinite(value))
        return value;
    const int range = band == kBandHigh ? kHighFrequency : kMid1Frequency; // the mid bands share one
    const float limit = m_fMaxFrequency;
    // The comparison is made in plain units and the result is normalized again. With a limit of
    // 15680, a value that stands for 18000 comes back as the one for 15680.
    return m_pOpcodes->denormalize(range, value) > limit ? m_pOpcodes->normalize(range, limit) : value;
}

void ZelPlugIn::setParameter(int index, float value) {
    if (!storeParameter(index, limitFrequency(index, value)))
        return;
    tryUpdateAlgo();
    showParameter(index);
}

void ZelPlugIn::setProgram(int program) {
    CPluginBasis::setProgram(program);
    if (isProgram(program))
        tryUpdateAlgo();
}

void ZelPlugIn::getParameterName(int index, char* text) {
    constexpr const char* kSwitchNames[kNumBands] = {"LowOnOff", "Mid1OnOff", "Mid2OnOff", "Mid3OnOff", "HighOnOff"};
    if (const auto [kind, band] = roleOf(index); kind == ParameterKind::kOn)
        sys::copyText({text, ParameterRecord::kTextSize}, kSwitchNames[band]);
    else
        CPluginBasis::getParameterName(index, text);
}

void ZelPlugIn::getParameterDisplay(int index, char* text) {
    sys::copyText({text, kVstMaxParamStrLen + 1},
                  m_pOpcodes->isValid(index) ? displayText(m_pOpcodes->getValue(index), roleOf(index).kind) : "");
}
