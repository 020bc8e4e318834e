#pragma once

#include <filesystem>
#include <memory>

#include "platform/system/Graphics.h"

// What a host needs of the system, and the plug-in does not. Failures throw std::runtime_error.
namespace host {

/// The plug-in's library in the folder of the running program.
std::filesystem::path productPath();

class Library {
public:
    explicit Library(const std::filesystem::path& file);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    static bool isLoaded(const std::filesystem::path& file);
    /// Null when the library does not export it.
    void* symbol(const char* name) const;

private:
    void* m_handle;
};

/// A window of fixed size, to open an editor in.
class TopWindow {
public:
    /// `rect` is the inside of the window, on the screen.
    static std::unique_ptr<TopWindow> create(const char* title, const sys::Rect& rect);
    virtual ~TopWindow() = default;

    virtual void* handle() const = 0;
    /// Delivers waiting events. False once the user has asked to close the window.
    virtual bool pump() = 0;
    /// What the screen shows inside the window.
    virtual sys::Image capture() = 0;
};

} // namespace host
