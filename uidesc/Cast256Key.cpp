/*
 * Deciphers a whole stream under a 128-bit key, with a schedule built anew on each call.
 */
#include "uidesc/Cast256Key.h"

#include <algorithm>

// A setting shorter than 32 digits fails to compile, because at() would throw.
constexpr Cast256Block kUIDescriptionKey = keyFromHex(VANTOR_UI_DESCRIPTION_KEY);
constexpr Cast256Block kDefaultCipherKey = keyFromHex(VANTOR_DEFAULT_CIPHER_KEY);

Cast256Key::Cast256Key(const std::uint32_t* key) {
    std::copy_n(key ? key : kDefaultCipherKey.data(), words.size(), words.begin());
}

void decipherStream(const Cast256Key& key, std::string_view in, std::string& out) {
    Cast256Schedule schedule;
    cast256KeySchedule(key.words.data(), 128, schedule);
    cast256DecryptBlocks(schedule, in, out);
}
