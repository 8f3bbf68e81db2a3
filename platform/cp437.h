// Code page 437 text: conversion from and to UTF-8, and German literals converted at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// Unicode code point of each code page 437 byte (0 maps to 0; 1..31 and 127
// are the classic screen glyphs, so "§" is 0x15 and "¶" 0x14).
extern const std::array<char32_t, 256> kCp437ToUnicode;

// Byte for a code point; 0 when code page 437 has no such character.
// A few look-alikes map too (U+03B2 beta to 0xE1 like "ß").
uint8_t UnicodeToCp437(char32_t code);
// UTF-8 to code page 437; characters without a byte are dropped.
std::string Utf8ToCp437(std::string_view utf8);
std::string Cp437ToUtf8(std::string_view cp437);

// ---- compile-time literals --------------------------------------------------------
// "Schließen"_cp is a std::string_view of code page 437 bytes with static
// storage, converted while compiling; a character outside code page 437 is
// a compile error.

namespace detail {

consteval uint8_t CompileTimeCp437(char32_t c) {
    if (c < 0x80) return static_cast<uint8_t>(c);
    // clang-format off
    constexpr auto kLetters = std::to_array<std::pair<char32_t, uint8_t>>({
        {U'Ç', 0x80}, {U'ü', 0x81}, {U'é', 0x82}, {U'â', 0x83}, {U'ä', 0x84}, {U'à', 0x85},
        {U'å', 0x86}, {U'ç', 0x87}, {U'ê', 0x88}, {U'ë', 0x89}, {U'è', 0x8A}, {U'ï', 0x8B},
        {U'î', 0x8C}, {U'ì', 0x8D}, {U'Ä', 0x8E}, {U'Å', 0x8F}, {U'É', 0x90}, {U'ô', 0x93},
        {U'ö', 0x94}, {U'ò', 0x95}, {U'û', 0x96}, {U'ù', 0x97}, {U'ÿ', 0x98}, {U'Ö', 0x99},
        {U'Ü', 0x9A}, {U'á', 0xA0}, {U'í', 0xA1}, {U'ó', 0xA2}, {U'ú', 0xA3}, {U'ñ', 0xA4},
        {U'ß', 0xE1}, {U'§', 0x15}, {U'°', 0xF8}, {U'²', 0xFD}, {U'µ', 0xE6}, {U'±', 0xF1},
        {U'½', 0xAB}, {U'¼', 0xAC},
    });
    // clang-format on
    static_assert(kLetters.size() == 38);
    for (auto [code, byte] : kLetters)
        if (code == c) return byte;
    throw "character not in code page 437";  // makes the literal ill-formed
}

template <std::size_t N>
struct Utf8Literal {
    char text[N]{};
    consteval Utf8Literal(const char (&in)[N]) {
        for (std::size_t i = 0; i < N; ++i) text[i] = in[i];
    }
};

template <std::size_t N>
struct Cp437Literal {
    char text[N]{};
    std::size_t length = 0;
};

template <Utf8Literal S>
consteval auto ConvertLiteral() {
    Cp437Literal<sizeof(S.text)> out{};
    std::size_t i = 0;
    while (i + 1 < sizeof(S.text)) {
        auto b = static_cast<unsigned char>(S.text[i]);
        char32_t c;
        if (b < 0x80) {
            c = b;
            i += 1;
        } else if ((b & 0xE0) == 0xC0) {
            c = (char32_t(b & 0x1F) << 6) | (static_cast<unsigned char>(S.text[i + 1]) & 0x3F);
            i += 2;
        } else {
            c = (char32_t(b & 0x0F) << 12) | (char32_t(static_cast<unsigned char>(S.text[i + 1]) & 0x3F) << 6) |
                (static_cast<unsigned char>(S.text[i + 2]) & 0x3F);
            i += 3;
        }
        out.text[out.length++] = static_cast<char>(CompileTimeCp437(c));
    }
    return out;
}

template <Utf8Literal S>
inline constexpr auto kConverted = ConvertLiteral<S>();

}  // namespace detail

namespace literals {
template <detail::Utf8Literal S>
constexpr std::string_view operator""_cp() {
    return std::string_view(detail::kConverted<S>.text, detail::kConverted<S>.length);
}
}  // namespace literals

}  // namespace platform
