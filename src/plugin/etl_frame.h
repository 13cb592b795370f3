// The frame base: one object per editor frame window. Events, status and
// queries reach the derived class at compile time; only the command goes
// through the virtual table.
#pragma once
#include <windows.h>

#include <cstdint>
#include <type_traits>

template <class T>
class CETLFrame {
public:
    // The editor frame window this frame belongs to; set by the registry.
    HWND frameWindow = nullptr;

    CETLFrame(const CETLFrame&) = delete;
    CETLFrame& operator=(const CETLFrame&) = delete;

    // The command handler. Pure, so that nothing can forward to itself.
    virtual void ExecuteCommand(HWND window) = 0;

    void OnEvents(HWND window, std::uint32_t event, LPARAM parameter) {
        static_assert(std::is_same<decltype(&T::OnEvents), void (T::*)(HWND, std::uint32_t, LPARAM)>::value,
                      "the frame class handles OnEvents itself");
        Derived().OnEvents(window, event, parameter);
    }
    BOOL QueryStatus(HWND window, LPBOOL checked) {
        static_assert(std::is_same<decltype(&T::QueryStatus), BOOL (T::*)(HWND, LPBOOL)>::value,
                      "the frame class handles QueryStatus itself");
        return Derived().QueryStatus(window, checked);
    }
    LRESULT PlugInProc(HWND window, std::uint32_t code, WPARAM wParam, LPARAM lParam) {
        static_assert(std::is_same<decltype(&T::PlugInProc), LRESULT (T::*)(HWND, std::uint32_t, WPARAM, LPARAM)>::value,
                      "the frame class handles PlugInProc itself");
        return Derived().PlugInProc(window, code, wParam, lParam);
    }

protected:
    CETLFrame() = default;
    // Frames are destroyed as their derived class, never through the base.
    ~CETLFrame() = default;

private:
    T& Derived() { return *static_cast<T*>(this); }
};
