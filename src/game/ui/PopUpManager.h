#pragma once
// The modal pop-up layer: requests are queued, shown one at a time oldest
// first over a click-swallowing backdrop, and the chosen option's action
// runs once the pop-up has closed.

#include <vector>

#include "Button.h"
#include "Element.h"
#include "MenuNavigationContext.h"
#include "data/Lang.h"

namespace MyPsVitaGame {

class ImageElement;
class TextElement;

class PopUpManager {
public:
    enum UserOptions {
        OPTION_OK = 0,
        OPTION_CONNECT = 1,
        OPTION_OFFLINE = 2,
        OPTION_SAVE = 3,
        OPTION_RETRY = 4,
        OPTION_CANCEL = 5,
        OPTION_RESET = 6
    };

    static const int MAX_OPTIONS = 7;

    struct PopUp {
        Lang::PopUpId m_id;
        Element::Image m_image;
        int m_showBackdrop;
        std::vector<UserOptions> m_options;

        PopUp();
        PopUp(Lang::PopUpId id, Element::Image image, std::vector<UserOptions> options, int showBackdrop);
    };

    static bool initialize();
    static PopUpManager* instance() { return s_pInstance; }
    static void shutdown();

    void queuePopUp(PopUp p);
    // A one-time notice: the pop-up with its OK option over a backdrop, the
    // picture `frame` of the pop-up sheet (10); nothing without a manager.
    static void queueNotice(Lang::PopUpId id, unsigned frame);
    void killPopUp(Lang::PopUpId id);
    void onUpdate();
    void onRender();
    void onReset();
    void setPopUp(PopUp p);

    // A panel is on screen.
    bool isShowing() const { return m_pPanel != nullptr; }
    // Safe before initialize.
    static bool isPopUpShown();
    Lang::PopUpId getShownId() const { return m_current.m_id; }
    // The request on screen (meaningful while isShowing()).
    const PopUp& getShownPopUp() const { return m_current; }
    int getQueueSize() const { return (int)m_queue.size(); }
    Button* getOptionButton(int i) const { return (i >= 0 && i < MAX_OPTIONS) ? m_pOptionButtons[i] : nullptr; }
    ImageElement* getPanel() const { return m_pPanel; }
    MenuNavigationContext* getNavigationContext() { return &m_navigationContext; }
    Button* getBackdrop() { return &m_backdrop; }

private:
    PopUpManager();
    ~PopUpManager();
    PopUpManager(const PopUpManager&) = delete;
    PopUpManager& operator=(const PopUpManager&) = delete;
    bool initializeInternal();
    void closePanel();
    static void runAction(UserOptions option);

    static PopUpManager* s_pInstance;

    std::vector<PopUp> m_queue;
    PopUp m_current;
    Element::Image m_frameImage;
    Button m_backdrop;
    ImageElement* m_pPanel;
    TextElement* m_pTitle;
    TextElement* m_pLines[3];
    Button* m_pOptionButtons[MAX_OPTIONS];
    MenuNavigationContext m_navigationContext;
};

}  // namespace MyPsVitaGame
