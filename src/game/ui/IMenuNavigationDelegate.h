#pragma once
// What a navigation context tells its owner. Every callback does nothing by default.

#include <string>

namespace MyPsVitaGame {

class IMenuNavigationDelegate {
public:
    virtual void onMenuCallback(const std::string&) {}
    virtual void onElementHighlighted(const std::string&, const std::string&) {}
    virtual void onButtonClicked(const std::string&) {}
    virtual void onElementClick(const std::string&, float, float, int) {}

protected:
    ~IMenuNavigationDelegate() = default;
};

}  // namespace MyPsVitaGame
