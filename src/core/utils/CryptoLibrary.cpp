// libcrypto, opened on its first call. The digests, the AES cipher and the
// random bytes of this folder, and the script package's signatures and cipher
// (startup/package), and the payment envelope's certificate and RSA
// encryption (account/pay), call OpenSSL by its own names (openssl/evp.h);
// the executables are not linked against it for them, and these definitions
// open "libcrypto.so.3" the first time any of them is called and pass each call
// on. Loading libcrypto costs a headless run more start-up than anything else
// it loads (tens of thousands of relocations), and a level run never needs it.
// When libcrypto cannot be opened, every call fails the way OpenSSL reports a
// failure (0, no context, no algorithm) after one error line, which the callers
// already turn into their own errors.
//
// A new OpenSSL function called from this folder needs its forwarder here; the
// link fails with its name until it has one.

#include <dlfcn.h>
#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <string>

#include "engine/scene/Log.h"

namespace {

struct Library {
  void* handle = nullptr;

  Library() {
    for (const char* name : {"libcrypto.so.3", "libcrypto.so"})
      if ((handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))) return;
    const char* why = dlerror();
    engine::Log::Error(std::string("libcrypto could not be loaded; no digest, cipher or random bytes: ") +
                       (why ? why : "not found"));
  }
};

// Opened once, by the first call from any thread; never closed.
const Library& Crypto() {
  static const Library library;
  return library;
}

template <class F>
F Symbol(const char* name) {
  if (!Crypto().handle) return nullptr;
  auto f = reinterpret_cast<F>(dlsym(Crypto().handle, name));
  if (!f) engine::Log::Error(std::string("libcrypto has no ") + name);
  return f;
}

}  // namespace

// The call passed on to libcrypto's own function, or `failed` without it.
#define CRYPTO_FORWARD(name, failed, ...)                     \
  static const auto forward = Symbol<decltype(&name)>(#name); \
  return forward ? forward(__VA_ARGS__) : failed
#define CRYPTO_FORWARD_VOID(name, ...)                        \
  static const auto forward = Symbol<decltype(&name)>(#name); \
  if (forward) forward(__VA_ARGS__)

#pragma GCC visibility push(hidden)
extern "C" {

// ---- digests

EVP_MD_CTX* EVP_MD_CTX_new(void) { CRYPTO_FORWARD(EVP_MD_CTX_new, nullptr); }
void EVP_MD_CTX_free(EVP_MD_CTX* ctx) { CRYPTO_FORWARD_VOID(EVP_MD_CTX_free, ctx); }
const EVP_MD* EVP_md5(void) { CRYPTO_FORWARD(EVP_md5, nullptr); }
const EVP_MD* EVP_sha1(void) { CRYPTO_FORWARD(EVP_sha1, nullptr); }
unsigned char* HMAC(const EVP_MD* type, const void* key, int keySize, const unsigned char* data, size_t size,
                    unsigned char* md, unsigned int* mdSize) {
  CRYPTO_FORWARD(HMAC, nullptr, type, key, keySize, data, size, md, mdSize);
}
int EVP_DigestInit_ex(EVP_MD_CTX* ctx, const EVP_MD* type, ENGINE* impl) {
  CRYPTO_FORWARD(EVP_DigestInit_ex, 0, ctx, type, impl);
}
int EVP_DigestUpdate(EVP_MD_CTX* ctx, const void* data, size_t size) {
  CRYPTO_FORWARD(EVP_DigestUpdate, 0, ctx, data, size);
}
int EVP_DigestFinal_ex(EVP_MD_CTX* ctx, unsigned char* md, unsigned int* size) {
  CRYPTO_FORWARD(EVP_DigestFinal_ex, 0, ctx, md, size);
}

// ---- ciphers

EVP_CIPHER_CTX* EVP_CIPHER_CTX_new(void) { CRYPTO_FORWARD(EVP_CIPHER_CTX_new, nullptr); }
void EVP_CIPHER_CTX_free(EVP_CIPHER_CTX* ctx) { CRYPTO_FORWARD_VOID(EVP_CIPHER_CTX_free, ctx); }
int EVP_CIPHER_CTX_set_padding(EVP_CIPHER_CTX* ctx, int pad) {
  CRYPTO_FORWARD(EVP_CIPHER_CTX_set_padding, 0, ctx, pad);
}
const EVP_CIPHER* EVP_aes_128_ecb(void) { CRYPTO_FORWARD(EVP_aes_128_ecb, nullptr); }
const EVP_CIPHER* EVP_aes_192_ecb(void) { CRYPTO_FORWARD(EVP_aes_192_ecb, nullptr); }
const EVP_CIPHER* EVP_aes_256_ecb(void) { CRYPTO_FORWARD(EVP_aes_256_ecb, nullptr); }
int EVP_CipherInit_ex(EVP_CIPHER_CTX* ctx, const EVP_CIPHER* cipher, ENGINE* impl, const unsigned char* key,
                      const unsigned char* iv, int enc) {
  CRYPTO_FORWARD(EVP_CipherInit_ex, 0, ctx, cipher, impl, key, iv, enc);
}
int EVP_CipherUpdate(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outSize, const unsigned char* in, int inSize) {
  CRYPTO_FORWARD(EVP_CipherUpdate, 0, ctx, out, outSize, in, inSize);
}
int EVP_CipherFinal_ex(EVP_CIPHER_CTX* ctx, unsigned char* out, int* outSize) {
  CRYPTO_FORWARD(EVP_CipherFinal_ex, 0, ctx, out, outSize);
}

const EVP_CIPHER* EVP_aes_128_cbc(void) { CRYPTO_FORWARD(EVP_aes_128_cbc, nullptr); }
const EVP_CIPHER* EVP_aes_192_cbc(void) { CRYPTO_FORWARD(EVP_aes_192_cbc, nullptr); }
const EVP_CIPHER* EVP_aes_256_cbc(void) { CRYPTO_FORWARD(EVP_aes_256_cbc, nullptr); }
int EVP_Digest(const void* data, size_t count, unsigned char* md, unsigned int* size, const EVP_MD* type,
               ENGINE* impl) {
  CRYPTO_FORWARD(EVP_Digest, 0, data, count, md, size, type, impl);
}

// ---- signatures

BIO* BIO_new_mem_buf(const void* buffer, int size) { CRYPTO_FORWARD(BIO_new_mem_buf, nullptr, buffer, size); }
int BIO_free(BIO* bio) { CRYPTO_FORWARD(BIO_free, 0, bio); }
EVP_PKEY* PEM_read_bio_PUBKEY(BIO* bio, EVP_PKEY** key, pem_password_cb* callback, void* user) {
  CRYPTO_FORWARD(PEM_read_bio_PUBKEY, nullptr, bio, key, callback, user);
}
EVP_PKEY* PEM_read_bio_PrivateKey(BIO* bio, EVP_PKEY** key, pem_password_cb* callback, void* user) {
  CRYPTO_FORWARD(PEM_read_bio_PrivateKey, nullptr, bio, key, callback, user);
}
void EVP_PKEY_free(EVP_PKEY* key) { CRYPTO_FORWARD_VOID(EVP_PKEY_free, key); }
int EVP_PKEY_get_id(const EVP_PKEY* key) { CRYPTO_FORWARD(EVP_PKEY_get_id, 0, key); }
int EVP_DigestSignInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** keyCtx, const EVP_MD* type, ENGINE* impl, EVP_PKEY* key) {
  CRYPTO_FORWARD(EVP_DigestSignInit, 0, ctx, keyCtx, type, impl, key);
}
int EVP_DigestSign(EVP_MD_CTX* ctx, unsigned char* signature, size_t* signatureSize, const unsigned char* data,
                   size_t size) {
  CRYPTO_FORWARD(EVP_DigestSign, 0, ctx, signature, signatureSize, data, size);
}
int EVP_DigestVerifyInit(EVP_MD_CTX* ctx, EVP_PKEY_CTX** keyCtx, const EVP_MD* type, ENGINE* impl, EVP_PKEY* key) {
  CRYPTO_FORWARD(EVP_DigestVerifyInit, 0, ctx, keyCtx, type, impl, key);
}
int EVP_DigestVerify(EVP_MD_CTX* ctx, const unsigned char* signature, size_t signatureSize, const unsigned char* data,
                     size_t size) {
  CRYPTO_FORWARD(EVP_DigestVerify, 0, ctx, signature, signatureSize, data, size);
}

// ---- certificates and public-key encryption

X509* d2i_X509(X509** out, const unsigned char** in, long size) { CRYPTO_FORWARD(d2i_X509, nullptr, out, in, size); }
void X509_free(X509* cert) { CRYPTO_FORWARD_VOID(X509_free, cert); }
EVP_PKEY* X509_get_pubkey(X509* cert) { CRYPTO_FORWARD(X509_get_pubkey, nullptr, cert); }
EVP_PKEY_CTX* EVP_PKEY_CTX_new(EVP_PKEY* key, ENGINE* impl) { CRYPTO_FORWARD(EVP_PKEY_CTX_new, nullptr, key, impl); }
void EVP_PKEY_CTX_free(EVP_PKEY_CTX* ctx) { CRYPTO_FORWARD_VOID(EVP_PKEY_CTX_free, ctx); }
int EVP_PKEY_encrypt_init(EVP_PKEY_CTX* ctx) { CRYPTO_FORWARD(EVP_PKEY_encrypt_init, 0, ctx); }
int EVP_PKEY_CTX_set_rsa_padding(EVP_PKEY_CTX* ctx, int padding) {
  CRYPTO_FORWARD(EVP_PKEY_CTX_set_rsa_padding, 0, ctx, padding);
}
int EVP_PKEY_encrypt(EVP_PKEY_CTX* ctx, unsigned char* out, size_t* outSize, const unsigned char* in, size_t size) {
  CRYPTO_FORWARD(EVP_PKEY_encrypt, 0, ctx, out, outSize, in, size);
}

// ---- random bytes

int RAND_bytes(unsigned char* buffer, int size) { CRYPTO_FORWARD(RAND_bytes, 0, buffer, size); }

}  // extern "C"
#pragma GCC visibility pop
