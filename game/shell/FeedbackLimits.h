#pragma once
// How much one feedback message may hold, shared by the form that sends it
// (FeedbackDialog) and the receiver that stores it (tools/feedback-receiver), so that nothing
// the form lets a player write is refused on arrival.
//
// Sizes are bytes of UTF-8. The form is posted urlencoded, where a byte may become three
// ("%E3"), so the body allowed has room for every field at three times its size.

#include <cstddef>

namespace Tessaro::FeedbackLimits {

// The comment: at most this many characters (code points), as the input stops there ...
inline constexpr std::size_t kCommentChars = 2000;
// ... which is at most this many bytes, whatever the script (4 bytes a code point at most).
inline constexpr std::size_t kCommentBytes = 4 * kCommentChars;
// Every other field (language, rating, ticket, system, model, package, version).
inline constexpr std::size_t kFieldBytes = 256;
inline constexpr std::size_t kOtherFields = 7;
// The whole request body.
inline constexpr std::size_t kBodyBytes = 32 * 1024;

// Names, '=' and '&' of the eight fields take well under 128 bytes.
static_assert(kBodyBytes >= 3 * (kCommentBytes + kOtherFields * kFieldBytes) + 128,
              "an urlencoded message of the longest fields must fit the body");

}  // namespace Tessaro::FeedbackLimits
