// A registry key that closes itself: the stand-in's own, so that the
// stand-in editor and its tools need nothing of the plug-in's store.
#pragma once
#include <windows.h>

namespace standin {

class ScopedKey {
public:
    explicit ScopedKey(HKEY key = nullptr) : key_(key) {}
    ~ScopedKey() {
        if (key_) RegCloseKey(key_);
    }
    ScopedKey(const ScopedKey&) = delete;
    ScopedKey& operator=(const ScopedKey&) = delete;
    HKEY get() const { return key_; }
    // For the Reg* calls that hand out a key.
    HKEY* out() { return &key_; }

private:
    HKEY key_;
};

}  // namespace standin
