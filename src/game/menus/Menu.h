#pragma once
// Base of every menu screen; each screen is one static object.

namespace MyPsVitaGame {

class Menu {
public:
    virtual ~Menu() {}
    virtual void onActivate() = 0;
    virtual void onUpdate() = 0;
    virtual void onRender() = 0;
    virtual void onDeactivate() = 0;
};

}  // namespace MyPsVitaGame
