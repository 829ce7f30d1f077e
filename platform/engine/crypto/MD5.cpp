/*
 * Computes MD5 through OpenSSL's EVP interface, for a block of memory or for a file read piece by
 * piece. Both paths take a context from startMd5, feed it bytes and close it with finish; toHex
 * turns the digest into text. Failure shows differently: md5 gives an all-zero digest,
 * md5HexOfFile gives nullopt.
 */
#include "engine/crypto/MD5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

struct CtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using Ctx = std::unique_ptr<EVP_MD_CTX, CtxFree>;

struct FileClose {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Empty when either the allocation or the initialisation failed, so callers need one test.
Ctx startMd5() {
    Ctx ctx(EVP_MD_CTX_new());
    if (ctx && EVP_DigestInit_ex(ctx.get(), EVP_md5(), nullptr) != 1) ctx.reset();
    return ctx;
}

bool finish(EVP_MD_CTX* ctx, Md5Digest& out) {
    unsigned int n = 0;
    return EVP_DigestFinal_ex(ctx, out.data(), &n) == 1 && n == out.size();
}

}  // namespace

Md5Digest md5(const void* data, size_t len) {
    Md5Digest out{};
    Ctx ctx = startMd5();
    // Only allocation failure gets here; the all-zero digest matches nothing real.
    if (!ctx) return out;
    // With len 0 the update is skipped, so data may be null and the digest is that of empty input.
    if ((len > 0 && EVP_DigestUpdate(ctx.get(), data, len) != 1) || !finish(ctx.get(), out)) out.fill(0);
    return out;
}

std::string md5Hex(const void* data, size_t len) {
    const Md5Digest d = md5(data, len);
    return toHex(d.data(), d.size());
}

std::string md5Hex(const std::string& data) { return md5Hex(data.data(), data.size()); }

std::optional<std::string> md5HexOfFile(const std::string& path) {
    std::unique_ptr<std::FILE, FileClose> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    Ctx ctx = startMd5();
    if (!ctx) return std::nullopt;
    unsigned char buffer[64 * 1024];
    size_t n;
    // fread returns 0 both at the end and on an error, hence the ferror test below.
    while ((n = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        if (EVP_DigestUpdate(ctx.get(), buffer, n) != 1) return std::nullopt;
    }
    // fopen succeeds on a directory; the read error shows up here.
    if (std::ferror(file.get())) return std::nullopt;
    Md5Digest d{};
    if (!finish(ctx.get(), d)) return std::nullopt;
    return toHex(d.data(), d.size());
}

std::string toHex(const unsigned char* data, size_t len) {
    static const char digits[] = "0123456789abcdef";
    std::string out(len * 2, '0');
    for (size_t i = 0; i < len; ++i) {
        // High half first: byte 0xA7 gives digits[10] = 'a', then digits[7] = '7'.
        out[2 * i] = digits[data[i] >> 4];
        out[2 * i + 1] = digits[data[i] & 15];
    }
    return out;
}

}  // namespace engine
