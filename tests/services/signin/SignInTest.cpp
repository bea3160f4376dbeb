// The Google and Apple sign-in plugins: the embedded ones against the embedded cloud, and
// the scriptable doubles.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>

#include "services/cloud/EmbeddedCloud.h"
#include "services/cloud/IdentityToken.h"
#include "services/signin/EmbeddedAppleSignIn.h"
#include "services/signin/EmbeddedGoogleSignIn.h"
#include "services/signin/SignInDoubles.h"
#include "tests/support/WorldFixture.h"

using namespace services;

namespace {
// Gives a test its own data folder and turns the plugins' callbacks into return values. The
// helpers also check that no plugin answers inside the call that asked. Google and the cloud
// answer when a frame runs, Apple when its Update is called, so each helper drives its own plugin
// in the matching way.
class SignInTest : public testing_support::WorldTest {
protected:
    SignInTest() {
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart. The folder is cleared as well, since a process id can come round
        // again and find old files.
        static std::atomic<int> n{0};
        folder = (std::filesystem::temp_directory_path() /
                  ("islands-signin-" + std::to_string(getpid()) + "-" + std::to_string(n++)))
                     .string();
        std::filesystem::remove_all(folder);
    }
    ~SignInTest() override { std::filesystem::remove_all(folder); }

    static GoogleSignInConfiguration Config(bool email = true, bool idToken = true) {
        return {"123456789012-abcdefghijklmnopqrstuvwxyz012345.apps.googleusercontent.com", email, idToken, false};
    }
    // Returns an empty optional if no answer came within one frame. The callback writes into a
    // local by reference, so the answer has to arrive before this returns.
    std::optional<Result<GoogleSignInUser>> Google(GoogleSignIn& plugin) {
        std::optional<Result<GoogleSignInUser>> got;
        plugin.SignIn([&](const Result<GoogleSignInUser>& r) { got = r; });
        EXPECT_FALSE(got) << "answered inside the call";
        Frames(1);
        return got;
    }
    // At most one of the two is expected to be set, depending on which callback ran.
    struct AppleAnswer {
        std::optional<AppleIdCredential> credential;
        std::optional<AppleError> error;
    };
    AppleAnswer Apple(AppleSignIn& plugin, const std::string& nonce, int options = AppleLoginIncludeEmail) {
        AppleAnswer a;
        plugin.LoginWithAppleId({options, nonce, {}}, [&](const AppleIdCredential& c) { a.credential = c; },
                                [&](const AppleError& e) { a.error = e; });
        EXPECT_FALSE(a.credential || a.error) << "answered inside the call";
        // Frames do not deliver Apple's answer; only this call does.
        plugin.Update();
        return a;
    }
    Result<CloudUser> SignInCloud(CloudApp& cloud, const Credential& c) {
        std::optional<Result<CloudUser>> got;
        cloud.Auth().SignInWithCredentialAsync(c, [&](const Result<CloudUser>& r) { got = r; });
        Frames(1);
        // A missing completion becomes a failed result, so callers can read the error without
        // checking for an empty optional.
        return got.value_or(Result<CloudUser>(Completion::Failure("no completion")));
    }
    std::string folder;
};
}  // namespace

TEST_F(SignInTest, EmbeddedGoogleNeedsAConfigurationWithAWebClientId) {
    EmbeddedGoogleSignIn google(folder);
    auto unconfigured = Google(google);
    ASSERT_TRUE(unconfigured);
    EXPECT_TRUE(unconfigured->IsFaulted());
    EXPECT_NE(unconfigured->error.find("not configured"), std::string::npos);
    // A configuration with an empty web client id faults just like having none.
    google.SetConfiguration({"", true, true, false});
    EXPECT_TRUE(Google(google)->IsFaulted());
}

TEST_F(SignInTest, EmbeddedGoogleGivesWhatTheConfigurationRequests) {
    EmbeddedGoogleSignIn google(folder);
    google.SetConfiguration(Config(true, true));
    auto full = Google(google);
    ASSERT_TRUE(full && full->IsCompletedSuccessfully()) << (full ? full->error : "");
    auto token = IdentityToken::Decode(full->value.idToken);
    ASSERT_TRUE(token);
    EXPECT_EQ(token->provider, "google.com");
    EXPECT_EQ(token->subject, full->value.userId);
    // The token is issued for the configured client id, which the configuration calls the audience
    // of no other value.
    EXPECT_EQ(token->audience, Config().webClientId);
    EXPECT_FALSE(full->value.email.empty());

    // With both requests off, sign-in still answers, but the token and the email stay empty.
    google.SetConfiguration(Config(false, false));
    auto bare = Google(google);
    EXPECT_TRUE(bare->value.idToken.empty());
    EXPECT_TRUE(bare->value.email.empty());
}

TEST_F(SignInTest, TheLocalIdentityIsKeptInTheDataFolder) {
    // Two plugins share a folder and the third has its own, so equal ids can only come from what
    // is stored in the folder, not from the object.
    EmbeddedGoogleSignIn first(folder), again(folder), elsewhere(folder + "-other");
    for (GoogleSignIn* g : {(GoogleSignIn*)&first, (GoogleSignIn*)&again, (GoogleSignIn*)&elsewhere})
        g->SetConfiguration(Config());
    const std::string a = Google(first)->value.userId, b = Google(again)->value.userId;
    const std::string c = Google(elsewhere)->value.userId;
    // The fixture removes only its own folder, so the second one is removed here, ahead of the
    // checks. The ids were already copied into strings.
    std::filesystem::remove_all(folder + "-other");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "signin.json"));
    EmbeddedAppleSignIn apple1(folder), apple2(folder);
    // Apple's user id is kept the same way: two plugins on one folder give the same user.
    EXPECT_EQ(Apple(apple1, "n").credential->user, Apple(apple2, "n").credential->user);
}

TEST_F(SignInTest, EmbeddedGoogleSignsIntoTheEmbeddedCloudAsOneAccount) {
    EmbeddedGoogleSignIn google(folder);
    google.SetConfiguration(Config());
    CloudApp cloud = EmbeddedCloud::Open(folder);
    auto first = SignInCloud(cloud, GoogleAuthProvider::GetCredential(Google(google)->value.idToken));
    ASSERT_TRUE(first.IsCompletedSuccessfully()) << first.error;
    // Signs in again with a newly issued token. The cloud must match it to the existing account
    // instead of making a second one.
    auto second = SignInCloud(cloud, GoogleAuthProvider::GetCredential(Google(google)->value.idToken));
    EXPECT_EQ(first.value.userId, second.value.userId);
    EXPECT_EQ(first.value.displayName, "Local Player");
}

TEST_F(SignInTest, AppleAnswersOnlyFromItsUpdateAndCarriesTheNonce) {
    EmbeddedAppleSignIn apple(folder);
    ASSERT_TRUE(apple.IsCurrentPlatformSupported());
    std::optional<AppleIdCredential> got;
    apple.LoginWithAppleId({AppleLoginIncludeEmail, "nonce-hash", {}}, [&](const AppleIdCredential& c) { got = c; }, {});
    // Three frames pass without an answer, which stays queued until Update is called by hand.
    Frames(3);
    EXPECT_FALSE(got);
    EXPECT_EQ(apple.PendingAnswers(), 1u);
    apple.Update();
    ASSERT_TRUE(got);
    // Apple hands its token over as bytes, so it is turned into text before decoding.
    auto token = IdentityToken::Decode(FromBytes(got->identityToken));
    ASSERT_TRUE(token);
    EXPECT_EQ(token->provider, "apple.com");
    EXPECT_EQ(token->nonce, "nonce-hash");
    EXPECT_FALSE(got->authorizationCode.empty());
    EXPECT_FALSE(got->email.empty());
}

TEST_F(SignInTest, AppleTokenSignsInOnlyWithItsOwnRawNonce) {
    EmbeddedAppleSignIn apple(folder);
    CloudApp cloud = EmbeddedCloud::Open(folder);
    const std::string raw = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
    // The plugin is given only the hash, which ends up in the token. The cloud is later given the
    // raw value and has to find that the two belong together.
    AppleAnswer a = Apple(apple, IdentityToken::HashNonce(raw));
    ASSERT_TRUE(a.credential);
    const std::string idToken = FromBytes(a.credential->identityToken);
    const std::string code = FromBytes(a.credential->authorizationCode);
    auto wrong = SignInCloud(cloud, OAuthProvider::GetCredential("apple.com", idToken, "another raw nonce", code));
    EXPECT_TRUE(wrong.IsFaulted());
    EXPECT_NE(wrong.error.find("nonce"), std::string::npos) << wrong.error;
    // The same token is used again after the refused attempt, so a wrong nonce does not use it up.
    auto right = SignInCloud(cloud, OAuthProvider::GetCredential("apple.com", idToken, raw, code));
    EXPECT_TRUE(right.IsCompletedSuccessfully()) << right.error;
}

TEST_F(SignInTest, UnsupportedAppleAnswersWithAnError) {
    EmbeddedAppleSignIn embedded(folder, false);
    AppleSignInDouble fake(false);
    // The casts give both entries one pointer type, which the braced list needs to be iterated.
    for (AppleSignIn* apple : {(AppleSignIn*)&embedded, (AppleSignIn*)&fake}) {
        EXPECT_FALSE(apple->IsCurrentPlatformSupported());
        AppleAnswer a = Apple(*apple, "n");
        EXPECT_FALSE(a.credential);
        ASSERT_TRUE(a.error);
        // Without platform support the login still answers, through the error callback and from
        // Update, so a caller is not left waiting.
        EXPECT_EQ(a.error->code, AppleError::kNotHandled);
    }
}

TEST_F(SignInTest, GoogleDoubleFollowsItsScriptThenItsDefault) {
    GoogleSignInDouble google;
    google.SetConfiguration(Config());
    google.Script(SignInOutcome::Cancel);
    google.Script(SignInOutcome::Fail, "picker crashed");
    google.Script(SignInOutcome::NoToken);
    // The declarators are initialised from left to right, so the calls take the script in order:
    // cancel, fail, no token. The fourth finds the script used up and gets the default, a success.
    auto cancelled = Google(google), failed = Google(google), noToken = Google(google), ok = Google(google);
    EXPECT_TRUE(cancelled->IsCanceled());
    EXPECT_TRUE(failed->IsFaulted());
    EXPECT_EQ(failed->error, "picker crashed");
    EXPECT_TRUE(noToken->IsCompletedSuccessfully());
    // NoToken is a success whose token is empty, so a caller has to check the token and not just
    // the status.
    EXPECT_TRUE(noToken->value.idToken.empty());
    ASSERT_TRUE(ok->IsCompletedSuccessfully());
    EXPECT_EQ(IdentityToken::Decode(ok->value.idToken)->subject, google.Subject());
    // Cancelled and failed attempts count as well.
    EXPECT_EQ(google.SignInCount(), 4);
    // With the script empty, a new default decides the next answer.
    google.SetDefault(SignInOutcome::Cancel);
    EXPECT_TRUE(Google(google)->IsCanceled());
}

TEST_F(SignInTest, AppleDoubleFollowsItsScriptAndRecordsTheLogins) {
    AppleSignInDouble apple;
    apple.Script(SignInOutcome::Cancel);
    apple.Script(SignInOutcome::Fail, "no network");
    apple.Script(SignInOutcome::NoToken);
    AppleAnswer cancelled = Apple(apple, "n1"), failed = Apple(apple, "n2"), noToken = Apple(apple, "n3");
    AppleAnswer ok = Apple(apple, "n4");
    EXPECT_EQ(cancelled.error->code, AppleError::kCanceled);
    EXPECT_EQ(failed.error->description, "no network");
    EXPECT_TRUE(noToken.credential->identityToken.empty());
    // The double puts the nonce into the token exactly as it was passed.
    EXPECT_EQ(IdentityToken::Decode(FromBytes(ok.credential->identityToken))->nonce, "n4");
    ASSERT_EQ(apple.Logins().size(), 4u);
    // Logins are kept in call order whatever their outcome; index 1 is the one that failed.
    EXPECT_EQ(apple.Logins()[1].nonce, "n2");
}
