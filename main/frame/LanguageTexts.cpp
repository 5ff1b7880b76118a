/*
 * Looks up texts by key. Two static tables pair key names with pointers to members, so the same
 * tables serve every TLanguageTexts object; Find tries them in turn, then the compass keys, then
 * the captions.
 */
#include "LanguageTexts.h"

const std::vector<TLanguageTexts::KeyMember>& TLanguageTexts::MessageKeys() {
    // Each key of the macro list expands to its name and member, so msgDate gives {"msgDate",
    // &TLanguageTexts::msgDate}. A key added to the list gets both its member and its entry here.
    static const std::vector<KeyMember> keys = {
#define ZEV_KEY_MEMBER(key) {#key, &TLanguageTexts::key},
        ZEV_MAIN_MESSAGE_KEYS(ZEV_KEY_MEMBER)
#undef ZEV_KEY_MEMBER
    };
    return keys;
}

namespace {

const std::vector<TLanguageTexts::KeyMember>& KeylessTexts() {
    // CaptionBase is listed under two names, so either finds the same text.
    static const std::vector<TLanguageTexts::KeyMember> keys = {
        {"CaptionBase", &TLanguageTexts::CaptionBase},
        {"FormVeltoMain", &TLanguageTexts::CaptionBase},  // its language key
        {"msgReadMirrorComplete", &TLanguageTexts::msgReadMirrorComplete},
        {"msgNewDataAvailable", &TLanguageTexts::msgNewDataAvailable},
        {"msgReadInstant", &TLanguageTexts::msgReadInstant},
        {"msgReadHeader", &TLanguageTexts::msgReadHeader},
        {"msgReadCurrentRecords", &TLanguageTexts::msgReadCurrentRecords},
        {"msgUsbDllLoadError", &TLanguageTexts::msgUsbDllLoadError},
        {"msgOfflineOperation", &TLanguageTexts::msgOfflineOperation},
        {"msgUsbHandlerLoaded", &TLanguageTexts::msgUsbHandlerLoaded},
        {"msgUsbCableConnected", &TLanguageTexts::msgUsbCableConnected},
        {"msgUsbDeviceReady", &TLanguageTexts::msgUsbDeviceReady},
        {"msgUsbDllNotFound", &TLanguageTexts::msgUsbDllNotFound},
        {"msgUsbHandlerNotLoaded", &TLanguageTexts::msgUsbHandlerNotLoaded},
        {"msgUsbCableNotConnected", &TLanguageTexts::msgUsbCableNotConnected},
        {"msgUsbDeviceNotReady", &TLanguageTexts::msgUsbDeviceNotReady},
        {"msgUnknownUsbError", &TLanguageTexts::msgUnknownUsbError},
        {"msgUsbErrorOccured", &TLanguageTexts::msgUsbErrorOccured},
        {"msgNotAZevStation", &TLanguageTexts::msgNotAZevStation},
        {"msgDataTransmitted", &TLanguageTexts::msgDataTransmitted},
        {"msgLatestRecord", &TLanguageTexts::msgLatestRecord},
    };
    return keys;
}

}  // namespace

std::string WindDirKey(int sector) {
    static const char digits[] = "0123456789ABCDEF";
    // Sector 10 gives msgWindDirA; outside 0 to 15 the key is empty, which also keeps the digit
    // index in bounds.
    if (sector < 0 || sector > 15) return {};
    return std::string("msgWindDir") + digits[sector];
}

std::string TLanguageTexts::Find(const std::string& key) const {
    // The first match ends the search even if its text is empty, so a caption with the same key as
    // a message is not reached.
    for (const auto& k : MessageKeys()) {
        if (key == k.key) return this->*k.member;
    }
    for (const auto& k : KeylessTexts()) {
        if (key == k.key) return this->*k.member;
    }
    for (int s = 0; s < 16; ++s) {
        if (key == WindDirKey(s)) return msgWindDir[s];
    }
    return Caption(key);
}

std::string TLanguageTexts::Caption(const std::string& target, const std::string& fallback) const {
    const auto it = Captions.find(target);
    // The fallback serves only a missing entry; a stored empty caption is returned as empty.
    return it == Captions.end() ? fallback : it->second;
}
