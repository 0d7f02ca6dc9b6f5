// The request layer over https against the peer with a certificate authority
// the test makes: certificates are checked, an extra authority file is
// trusted, and an https address never redirects to a plain one.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "NetTestSupport.h"
#include "engine/device/IHttpTransport.h"

namespace Client::test {
namespace {

using Framework::NLoader;

// Each test gets a fresh authority and server certificate in a folder of its own, and a peer that
// serves https with them.
class TlsTest : public PeerFixture {
 protected:
  void PeerSetup(peer::PeerOptions& options) override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir_ = std::filesystem::temp_directory_path() / ("mirvex-tls-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    const std::string d = dir_.string();
    const std::string ec = " -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes ";
    // Makes a self-signed authority, then a server key with a signing request, and signs that with
    // the authority. The extension file adds the IP address as an alternative name, because the
    // peer is addressed by number.
    const std::string script =
        "cd '" + d + "' && openssl req -x509" + ec + "-keyout ca.key -out ca.pem -days 2 -subj /CN=MirvexTestCA" +
        " && openssl req" + ec + "-keyout srv.key -out srv.csr -subj /CN=127.0.0.1" +
        " && printf 'subjectAltName=IP:127.0.0.1\\n' > ext.cnf" +
        " && openssl x509 -req -in srv.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out srv.pem -days 2"
        " -extfile ext.cnf >/dev/null 2>&1";
    // The steps are joined with &&, so the first one that fails makes the result non-zero.
    ASSERT_EQ(std::system((script + " >/dev/null 2>&1").c_str()), 0);
    options.tlsCert = d + "/srv.pem";
    options.tlsKey = d + "/srv.key";
  }
  void TearDown() override {
    // The setting outlives the fixture, so it is cleared; otherwise the next test would start with
    // an authority already trusted.
    engine::Http::SetExtraCaFile("");
    PeerFixture::TearDown();
    std::error_code ec;
    // Runs after the base class has finished with the peer that used these files; the error code
    // form does not throw.
    std::filesystem::remove_all(dir_, ec);
  }
  CallRecord Call(const std::string& api) {
    CallRecord rec;
    auto req = Recorded(std::make_shared<FieldsReq>(api), rec);
    NLoader::Send(req);
    // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(PumpUntil([&] { return rec.callbacks > 0; }, 10));
    host().Step(2);
    return rec;
  }
  std::filesystem::path dir_;
};

TEST_F(TlsTest, CertificatesAreCheckedAndAnExtraAuthorityIsTrusted) {
  ASSERT_EQ(peer().root().rfind("https://", 0), 0u);
  // Sent before the authority is set, so the handshake fails; the caller sees state 4, the same as
  // for a dropped connection.
  CallRecord untrusted = Call("/version/getIDEVersionUrl");
  EXPECT_EQ(untrusted.code, -1);
  EXPECT_EQ(untrusted.state, 4);
  EXPECT_EQ(ToastTexts(), std::vector<std::string>{"请求失败，请稍后再试"});

  engine::Http::SetExtraCaFile((dir_ / "ca.pem").string());
  CallRecord trusted = Call("/base/getVersion");
  // A refusal code from the peer is enough proof, since it can only arrive after the handshake
  // succeeded.
  EXPECT_EQ(trusted.code, 40002) << "the peer answered (the request lacks its field)";
}

TEST_F(TlsTest, AnHttpsAddressNeverRedirectsToAPlainOne) {
  engine::Http::SetExtraCaFile((dir_ / "ca.pem").string());
  peer::Peer plain;  // would answer, if the redirect were followed
  plain.Start();
  peer().faults().AddSpec("/api/coding/getConfig=redirect:" + plain.root() + "/api/coding/getConfig");
  CallRecord rec = Call("/coding/getConfig");
  EXPECT_EQ(rec.code, -1);
  EXPECT_EQ(rec.state, 4);
  // The failed call alone could have other causes; the empty journal shows that the plain peer was
  // not contacted.
  EXPECT_TRUE(plain.journal().all().empty());
}

}  // namespace
}  // namespace Client::test
