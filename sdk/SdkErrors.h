#pragma once
// What the stand-ins throw, as the real SDKs do: a call the settings make refuse, a Firebase
// error with its code, and a remote value read as a type it does not have.
#include <stdexcept>
#include <string>

namespace sdk {

struct SdkError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct FirebaseException : std::runtime_error {
    FirebaseException(int code, const std::string& message)
        : std::runtime_error(message), errorCode(code) {}
    int errorCode;
};

struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace sdk
