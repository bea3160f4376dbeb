// Accounts: guests, sign-in and linking with Google and Apple credentials, the Apple
// nonce check, deletion.
#include <string>

#include "CloudTestSupport.h"
#include "services/cloud/IdentityToken.h"

using namespace services;
using cloud_test::Await;
using cloud_test::CloudTest;

namespace {
// The subject is what ties tokens to one account; the name may differ between two tokens for the
// same subject.
Credential Google(const std::string& subject, const std::string& name = "Kai") {
    return GoogleAuthProvider::GetCredential(IdentityToken{"google.com", subject, "kai@test", name, "client", {}}.Encode());
}
// The raw nonce travels in the credential and tokenNonce inside the encoded token. They are
// separate arguments so a test can make them disagree.
Credential Apple(const std::string& subject, const std::string& rawNonce, const std::string& tokenNonce) {
    return OAuthProvider::GetCredential(
        "apple.com", IdentityToken{"apple.com", subject, {}, {}, "app", tokenNonce}.Encode(), rawNonce, "code");
}

class Auth : public CloudTest {
protected:
    // Signs in on the given client, or on the fixture's own when none is given. If no completion
    // arrives, the result is a failure reading "no completion", so callers can inspect it without
    // checking for an empty optional.
    Result<CloudUser> SignInWith(const Credential& c, CloudApp on = {}) {
        CloudApp target = on ? on : app;
        return Await<Result<CloudUser>>(world, [&](auto cb) { target.Auth().SignInWithCredentialAsync(c, cb); })
            .value_or(Result<CloudUser>(Completion::Failure("no completion")));
    }
    // Links to whoever is signed in on the fixture's client, so the outcome depends on an earlier
    // SignIn. A missing completion becomes a failure here as well.
    Result<CloudUser> Link(const Credential& c) {
        return Await<Result<CloudUser>>(world, [&](auto cb) { app.Auth().LinkWithCredentialAsync(c, cb); })
            .value_or(Result<CloudUser>(Completion::Failure("no completion")));
    }
};
}  // namespace

TEST_F(Auth, GuestSignInMakesAnAnonymousUserAndKeepsIt) {
    EXPECT_FALSE(app.Auth().CurrentUser());
    SignIn();
    ASSERT_EQ(uid.size(), 28u);
    auto current = app.Auth().CurrentUser();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->userId, uid);
    EXPECT_TRUE(current->isAnonymous);
    EXPECT_EQ(current->displayName, "");
    // A second guest sign-in on the same device answers the same guest.
    EXPECT_EQ(cloud_test::SignInGuest(world, app), uid);
    // After a restart the device is still signed in.
    EXPECT_EQ(cloud.Restart(0).Auth().CurrentUser()->userId, uid);
}

TEST_F(Auth, ACredentialSignsInAsTheSameUserEveryTime) {
    auto first = SignInWith(Google("g-1", "Kai"));
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << first.error;
    EXPECT_FALSE(first.value.isAnonymous);
    EXPECT_EQ(first.value.displayName, "Kai");
    EXPECT_EQ(first.value.providers, (std::vector<std::string>{"google.com"}));
    // Uses another client and the default name, so only the subject "g-1" can lead back to the
    // first account.
    auto again = SignInWith(Google("g-1"), cloud.Client(1));
    EXPECT_EQ(again.value.userId, first.value.userId);
    EXPECT_NE(SignInWith(Google("g-2")).value.userId, first.value.userId);
}

TEST_F(Auth, LinkingKeepsTheGuestsIdAndItsData) {
    SignIn();
    // Stored while still a guest, under a path built from the guest's id. Linking must keep that
    // id or the data would be out of reach.
    cloud_test::Write(world, app, UserPath("Level"), "{\"Value\":4}");
    auto linked = Link(Google("g-7", "Mia"));
    ASSERT_TRUE(linked.IsCompletedSuccessfully()) << linked.error;
    EXPECT_EQ(linked.value.userId, uid);
    EXPECT_FALSE(linked.value.isAnonymous);
    EXPECT_EQ(linked.value.displayName, "Mia");
    // Signing in with the linked credential elsewhere reaches the same account.
    auto other = SignInWith(Google("g-7"), cloud.Client(1));
    EXPECT_EQ(other.value.userId, uid);
    // A user may read only their own node, so this read from a second client also proves that
    // client holds the same id.
    EXPECT_EQ(cloud_test::Read(world, cloud.Client(1), UserPath("Level/Value")).value.Value(), 4);
}

TEST_F(Auth, LinkFailsWhenAnotherUserHoldsTheCredential) {
    // The credential is claimed from another client, which leaves the fixture's client free to
    // become a guest with a different id.
    auto owner = SignInWith(Google("g-taken"), cloud.Client(1));
    ASSERT_TRUE(owner.IsCompletedSuccessfully());
    SignIn();
    auto linked = Link(Google("g-taken"));
    EXPECT_TRUE(linked.IsFaulted());
    EXPECT_NE(linked.error.find("already associated with a different user"), std::string::npos) << linked.error;
    // The failed link must leave the guest as it was: still anonymous and with no provider half
    // added.
    EXPECT_TRUE(app.Auth().CurrentUser()->isAnonymous);
    EXPECT_TRUE(app.Auth().CurrentUser()->providers.empty());
}

TEST_F(Auth, LinkFailsWithoutAUserOrWithASecondAccountOfTheSameProvider) {
    // Has to come before SignIn, as it needs a client with no user.
    auto none = Link(Google("g-1"));
    EXPECT_TRUE(none.IsFaulted());
    EXPECT_NE(none.error.find("No user is currently signed in"), std::string::npos);
    SignIn();
    ASSERT_TRUE(Link(Google("g-1")).IsCompletedSuccessfully());
    // A different Google subject, so the refusal is about the provider already being linked and
    // not about the same credential being offered twice.
    auto second = Link(Google("g-2"));
    EXPECT_TRUE(second.IsFaulted());
    EXPECT_NE(second.error.find("already been linked"), std::string::npos) << second.error;
}

// The app keeps the raw nonce and the token carries its hash; sign-in hashes the first and
// compares it with the second. So a token holding the raw text itself is refused, like one holding
// another nonce's hash.
TEST_F(Auth, AppleCredentialNeedsTheTokenToCarryTheHashOfTheRawNonce) {
    const std::string raw = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    struct Case {
        const char* name;
        std::string rawNonce, tokenNonce;
        bool ok;
        const char* error;
    } cases[] = {
        {"matching", raw, IdentityToken::HashNonce(raw), true, ""},
        {"raw nonce in the token", raw, raw, false, "does not match"},
        {"another nonce's hash", raw, IdentityToken::HashNonce("other"), false, "does not match"},
        {"no raw nonce", "", IdentityToken::HashNonce(""), false, "raw nonce is required"},
        {"no nonce in the token", raw, "", false, "does not match"},
    };
    for (const Case& c : cases) {
        // All rows use the subject "a-1". The matching row comes first and creates the account, so
        // the later refusals show that the nonce is checked for an existing account too.
        auto r = SignInWith(Apple("a-1", c.rawNonce, c.tokenNonce));
        EXPECT_EQ(r.IsCompletedSuccessfully(), c.ok) << c.name << ": " << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST_F(Auth, MalformedOrForeignTokensAreRefused) {
    const Credential bad[] = {
        GoogleAuthProvider::GetCredential("not a token"),
        GoogleAuthProvider::GetCredential(""),
        // An Apple token offered as a Google credential.
        GoogleAuthProvider::GetCredential(IdentityToken{"apple.com", "a", {}, {}, {}, {}}.Encode()),
        OAuthProvider::GetCredential("example.com", IdentityToken{"example.com", "x", {}, {}, {}, {}}.Encode(), "", ""),
    };
    for (const Credential& c : bad) {
        auto r = SignInWith(c);
        EXPECT_TRUE(r.IsFaulted()) << c.idToken;
        EXPECT_FALSE(r.error.empty());
    }
    // None of the refused credentials may leave a user signed in, so this stands after the whole
    // loop.
    EXPECT_FALSE(app.Auth().CurrentUser());
}

TEST_F(Auth, DeleteUserRemovesTheAccountButNotItsData) {
    SignIn();
    ASSERT_TRUE(Link(Google("g-del")).IsCompletedSuccessfully());
    cloud_test::Write(world, app, UserPath("A"), "1");
    auto done = Await<Completion>(world, [&](auto cb) { app.Auth().DeleteUserAsync(cb); });
    ASSERT_TRUE(done && done->IsCompletedSuccessfully());
    EXPECT_FALSE(app.Auth().CurrentUser());
    // Peek looks at the stored tree directly; no user is signed in now, so an ordinary read of
    // this node would be refused.
    EXPECT_TRUE(cloud.Peek(UserPath("A")).Exists());
    // The credential is free again: it now makes a new account.
    EXPECT_NE(SignInWith(Google("g-del")).value.userId, uid);
    // This client has had no sign-in, so there is no account to delete and the call must fail.
    EXPECT_TRUE(Await<Completion>(world, [&](auto cb) { cloud.Client(2).Auth().DeleteUserAsync(cb); })->IsFaulted());
}
