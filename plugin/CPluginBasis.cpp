// Identity, the audio entry and the host's configuration calls.

#include "plugin/CPluginBasis.h"

#include "platform/system/Text.h"
#include "plugin/Versions.h"

CPluginBasis::CPluginBasis(audioMasterCallback audioMaster, int numInputs, int numOutputs, int uniqueId,
                           int numVstParams, int numParams, int numPrograms)
    : AudioEffectX(audioMaster, numPrograms, numVstParams),
      m_nNumVstParams(numVstParams),
      m_nNumParams(numParams),
      m_nNumPrograms(numPrograms),
      m_nLastInputChannels(numInputs),
      m_nLastOutputChannels(numOutputs),
      m_inputArrangement(kSpeakerArrStereo, numInputs),
      m_outputArrangement(kSpeakerArrStereo, numOutputs) {
    getAeffect()->uniqueID = uniqueId;
    getAeffect()->numInputs = numInputs;
    getAeffect()->numOutputs = numOutputs;
    canProcessReplacing(true);
    programsAreChunks(true);
    checkStandardLibVersion(kStandardLibVersionUsed);
}

// A step of its own because createEditor is pure virtual: a call from the constructor could not
// reach the derived class.
bool CPluginBasis::setupInstance() {
    createEditor();
    return true;
}

bool CPluginBasis::getVendorString(char* text) {
    sys::copyText({text, kVstMaxVendorStrLen}, "Halvane International");
    return true;
}

std::intptr_t CPluginBasis::vendorSpecific(int index, std::intptr_t value, void* /*ptr*/, float opt) {
    // Both codes must match. Any other call answers 0, and so does a wheel call without an editor.
    const bool isWheel = index == fourCharacterCode("stCA") && value == fourCharacterCode("Whee");
    return isWheel && getEditor() && getEditor()->onWheel(opt);
}

void CPluginBasis::processReplacing(float** inputs, float** outputs, int sampleFrames) {
    runBlock(inputs, outputs, sampleFrames, false);
}

void CPluginBasis::processAccumulating(float** inputs, float** outputs, int sampleFrames) {
    runBlock(inputs, outputs, sampleFrames, true);
}

void CPluginBasis::runBlock(float** inputs, float** outputs, int sampleFrames, bool accumulate) {
    if (sampleFrames < 0)
        return;
    // setBlockSize only notes the size, so the rebuild has to be asked for here. With 1024
    // announced, a block of 2048 raises the size and rebuilds before its audio is processed.
    if (sampleFrames > getBlockSize()) {
        setBlockSize(sampleFrames);
        setupAlgo();
    } else if (const int builtFor = m_nAlgoBlockSize; builtFor > 0 && sampleFrames > builtFor) {
        setupAlgo(); // the host raised the block size and did not resume
    }
    // Tested after a possible rebuild, so that its outcome counts for this same block.
    if (m_bAlgoReady)
        processAudio(inputs, outputs, sampleFrames, accumulate);
}

void CPluginBasis::setSampleRate(float sampleRate) {
    constexpr float kLowestRate = 100, kHighestRate = 10e6f;
    // Written as a negated range, because NaN fails every comparison and is refused this way too.
    if (!(sampleRate >= kLowestRate && sampleRate <= kHighestRate))
        return;
    // Noting the old rate makes the change visible: going from 44100 to 48000, hasConfigChanged
    // finds 44100 noted and 48000 present.
    m_fLastSampleRate = getSampleRate();
    if (sampleRate != getSampleRate()) {
        AudioEffectX::setSampleRate(sampleRate);
        setupAlgo();
    }
    if (CEditorBasis* editor = getEditorBasis())
        editor->setSampleRate(sampleRate);
}

void CPluginBasis::setBlockSize(int blockSize) {
    if (blockSize < 1 || blockSize == getBlockSize())
        return;
    m_nLastBlockSize = getBlockSize();
    AudioEffectX::setBlockSize(blockSize);
}

bool CPluginBasis::hasConfigChanged() {
    // The exchange stores the present value and returns the noted one, so each change is reported
    // once.
    const auto takeNote = [](auto& last, auto present) { return last.exchange(present) != present; };
    bool changed = !m_bAlgoReady;
    // With `|=` every line runs. A short-circuiting `||` would stop at the first change and leave
    // the later values to be reported again next time.
    changed |= takeNote(m_bArrangementChanged, false);
    changed |= takeNote(m_nLastInputChannels, getInputChannelCount());
    changed |= takeNote(m_nLastOutputChannels, getOutputChannelCount());
    changed |= takeNote(m_fLastSampleRate, getSampleRate());
    changed |= takeNote(m_nLastBlockSize, getBlockSize());
    return changed;
}

bool CPluginBasis::setSpeakerArrangement(const VstSpeakerArrangement* input, const VstSpeakerArrangement* output) {
    if (!input || !output || input->numChannels < 0 || output->numChannels < 0)
        return false;
    const bool inputFits = input->numChannels <= getAeffect()->numInputs;
    if (inputFits)
        m_inputArrangement = SpeakerArrangement(*input);
    // The output is measured against the input arrangement now in force. With two channels each
    // way, an offer of 4 in and 4 out leaves the input at 2, so the output does not match, becomes
    // a copy of the input, and the answer is false.
    const bool outputFits =
        output->numChannels == m_inputArrangement.numChannels() && output->numChannels <= getAeffect()->numOutputs;
    m_outputArrangement = outputFits ? SpeakerArrangement(*output) : m_inputArrangement;

    m_nLastInputChannels = m_inputArrangement.numChannels();
    m_nLastOutputChannels = m_outputArrangement.numChannels();
    // The flag carries the news to hasConfigChanged, so a new layout with the same channel counts
    // is noticed as well.
    m_bArrangementChanged = true;
    return inputFits && outputFits;
}
