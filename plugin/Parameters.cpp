// The host's parameter calls.

#include <cmath>
#include <cstring>

#include "platform/system/CodePage.h"
#include "platform/system/Text.h"
#include "plugin/CPluginBasis.h"

/// A huge normalised value can overflow on its way into the store, or on its way back.
bool CPluginBasis::isUsable(int index, float value) const {
    // Only an index below m_nNumVstParams takes normalised values, so only there does the value go
    // to the plain scale and back. A higher index is judged by the value as given.
    if (index < m_nNumVstParams)
        value = m_pOpcodes->normalize(index, m_pOpcodes->denormalize(index, value));
    return m_pOpcodes->isValid(index) && std::isfinite(value);
}

bool CPluginBasis::storeParameter(int index, float value) {
    if (!isUsable(index, value))
        return false;
    if (index < m_nNumVstParams)
        m_pOpcodes->setNormalized(index, value);
    else
        m_pOpcodes->setValue(index, value);
    return true;
}

void CPluginBasis::showParameter(int index) {
    // Reads the value back through getParameter, so the editor shows what the store holds and not
    // what the caller passed.
    if (CEditorBasis* editor = getEditorBasis())
        editor->setParameter(index, getParameter(index));
}

void CPluginBasis::setParameter(int index, float value) {
    if (storeParameter(index, value))
        showParameter(index);
}

float CPluginBasis::getParameter(int index) {
    // The same split as in storeParameter, so a value read here can be given back to setParameter
    // unchanged. Programs rely on that.
    return index < m_nNumVstParams ? m_pOpcodes->getNormalized(index) : m_pOpcodes->getValue(index);
}

void CPluginBasis::setParameterAutomated(int index, float value) {
    constexpr float kFewestStepsOfARamp = 5;
    if (!isUsable(index, value))
        return;
    // Must come before the base call, which overwrites the old value. A switch going from 0 to 1
    // is reported as 0 and then as 1.
    if (m_pOpcodes->getNumSteps(index) < kFewestStepsOfARamp)
        callHost(audioMasterAutomate, index, m_pOpcodes->getNormalized(index));
    AudioEffectX::setParameterAutomated(index, value);
}

void CPluginBasis::getParameterName(int index, char* text) {
    sys::copyText({text, ParameterRecord::kTextSize}, m_pOpcodes->getRecord(index).m_szFriendlyName);
}

void CPluginBasis::getParameterDisplay(int index, char* text) {
    *text = '\0';
    // An invalid index leaves the empty text written above.
    if (m_pOpcodes->isValid(index))
        float2string(m_pOpcodes->getValue(index), text, kVstMaxParamStrLen);
}

void CPluginBasis::getParameterLabel(int index, char* text) {
    sys::copyText({text, ParameterRecord::kTextSize}, sys::utf8ToAnsi(m_pOpcodes->getRecord(index).m_szLabel));
}

bool CPluginBasis::string2parameter(int index, char* text) {
    if (!text)
        return true;
    if (!m_pOpcodes->isValid(index))
        return false;
    // Works in the caller's buffer: "0,5" becomes "0.5", and "1,000" becomes "1.000", so a comma
    // counts as a decimal sign.
    std::replace(text, text + std::strlen(text), ',', '.');
    const std::optional<float> number = sys::parseFloat(text);
    if (!number || !std::isfinite(*number))
        return false;

    const ParameterRecord& record = m_pOpcodes->getRecord(index);
    // In a range of 0 to 10, 12 gives 10 and -3 gives 0. Should a record's minimum exceed its
    // maximum, the minimum wins, where std::clamp would be undefined.
    m_pOpcodes->setValue(index, std::max(record.m_fMin, std::min(*number, record.m_fMax)));
    showParameter(index);
    return true;
}
