#pragma once

#include "uidesc/Cast256.h"

// Both keys are build settings. They ship inside the library, so the cipher hides the text and protects nothing.
extern const Cast256Block kUIDescriptionKey;
extern const Cast256Block kDefaultCipherKey;

/// Holds a 128-bit key.
struct Cast256Key {
    /// Copies four words; null selects kDefaultCipherKey.
    explicit Cast256Key(const std::uint32_t* key);

    Cast256Block words{};
};

/// Deciphers all of `in`. Nothing is checked and no padding is removed: a wrong key gives meaningless bytes.
void decipherStream(const Cast256Key& key, std::string_view in, std::string& out);
