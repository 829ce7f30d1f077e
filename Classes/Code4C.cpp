/*
 * Packs text into an integer by shifts and unpacks it likewise, whatever the host byte order.
 */
#include "Code4C.h"

#include <cstring>

uint32_t _code4C::GetIntValue(const char* text) {
    if (!text) return 0;
    uint32_t value = 0;
    // "Ab" gives 0x6241; the unsigned cast keeps bytes above 0x7F from sign-extending.
    for (int i = 0; i < 4 && text[i] != '\0'; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return value;
}

std::string _code4C::getStr() const {
    std::string out;
    for (int i = 0; i < 4; ++i) {
        const char c = static_cast<char>((mValue >> (8 * i)) & 0xFFu);
        if (c == '\0') break;
        out += c;
    }
    return out;
}

bool _code4C::operator==(const char* text) const {
    // Packing ignores a fifth character, so unchecked "Mainly" would equal "Main".
    if (!text || std::strlen(text) > 4) return false;
    return mValue == GetIntValue(text);
}
