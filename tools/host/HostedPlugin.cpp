/*
 * Owns one plug-in instance and speaks to it through the AEffect record that its entry function
 * returns. Both constructors end in instantiate, which checks the record, links it to this object
 * and opens the plug-in. Calls from the plug-in come back through the static callback, which finds
 * the object in the record's `user` field.
 */
#include "tools/host/HostedPlugin.h"

#include <stdexcept>

namespace host {

HostedPlugin::HostedPlugin() : m_pLibrary(std::make_unique<Library>(productPath())) {
    instantiate(reinterpret_cast<Entry>(m_pLibrary->symbol("VSTPluginMain")));
}

HostedPlugin::HostedPlugin(Entry entry) {
    instantiate(entry);
}

void HostedPlugin::instantiate(Entry entry) {
    m_pEffect = entry ? entry(callback) : nullptr;
    if (!m_pEffect || m_pEffect->magic != kEffectMagic)
        throw std::runtime_error("the library gives no plug-in");
    // Set before effOpen, so that calls made during opening already find this object.
    m_pEffect->user = this;
    dispatch(effOpen);
}

HostedPlugin::~HostedPlugin() {
    // The members go after this body, so the library is still loaded while the plug-in closes.
    dispatch(effClose);
}

std::intptr_t HostedPlugin::callback(AEffect* effect, int opcode, int index, std::intptr_t /*value*/, void* /*ptr*/,
                                     float opt) {
    // Answered before `effect` is touched, because plug-ins ask this inside the entry function,
    // before their record exists.
    if (opcode == audioMasterVersion)
        return kVstVersion;
    const auto* self = static_cast<const HostedPlugin*>(effect->user);
    if (self && self->onHostCall)
        self->onHostCall(opcode, index, opt);
    if (self && opcode == audioMasterIdle)
        self->dispatch(effEditIdle);
    return 0;
}

std::string HostedPlugin::text(int opcode, int index) const {
    char text[256] = {};
    dispatch(opcode, index, 0, text);
    return text;
}

std::vector<char> HostedPlugin::getChunk(bool isPreset) const {
    char* bytes = nullptr;
    const std::intptr_t size = dispatch(effGetChunk, isPreset, 0, &bytes);
    return {bytes, bytes + size};
}

void HostedPlugin::start(float sampleRate, int blockSize, int channels) const {
    VstSpeakerArrangement speakers{channels == 1 ? kSpeakerArrMono : kSpeakerArrStereo, channels, {}};
    // Rate, block size and speakers may change only while the plug-in is suspended.
    dispatch(effMainsChanged, 0, 0);
    dispatch(effSetSampleRate, 0, 0, nullptr, sampleRate);
    dispatch(effSetBlockSize, 0, blockSize);
    dispatch(effSetSpeakerArrangement, 0, reinterpret_cast<std::intptr_t>(&speakers), &speakers);
    dispatch(effMainsChanged, 0, 1);
}

std::unique_ptr<TopWindow> HostedPlugin::createEditorWindow(sys::Point where) const {
    ERect* size = nullptr;
    if (!dispatch(effEditGetRect, 0, 0, &size))
        throw std::runtime_error("the plug-in has no editor");
    return TopWindow::create(text(effGetEffectName).c_str(),
                             sys::Rect::fromSize(where.x, where.y, size->right - size->left, size->bottom - size->top));
}

} // namespace host
