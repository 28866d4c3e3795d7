/*
 * Makes the UI components available by name and adds the methods that call lists can invoke on
 * them, once per run.
 */
#include "ui/UiModule.h"

#include "engine/core/ComponentRegistry.h"
#include "ui/ContentFitterRefresh.h"
#include "ui/GameStateListener.h"
#include "ui/GameStateManager.h"
#include "ui/ScreenUtils.h"
#include "ui/UIAnim.h"
#include "ui/UIAnimManager.h"

void RegisterFrameworkUiComponents() {
    // Later calls return at once, so several start-up paths may call this without registering
    // anything twice. The plain flag has no locking, so calls must not overlap on different
    // threads.
    static bool done = false;
    if (done) return;
    done = true;
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Base::GameStateManager>("GameStateManager");
    ComponentRegistry::Register<Base::GameStateListener>("GameStateListener");
    ComponentRegistry::Register<Base::UIAnim>("UIAnim");
    ComponentRegistry::Register<Base::UIAnimManager>("UIAnimManager");
    ComponentRegistry::Register<Base::ScreenUtils>("ScreenUtils");
    ComponentRegistry::Register<Base::ContentFitterRefresh>("ContentFitterRefresh");
    ComponentRegistry::Register<Base::ContentFitterTextMeshProRefresh>(
        "ContentFitterTextMeshProRefresh");
    Base::RegisterGameStateMethods();
    Base::RegisterUIAnimMethods();
}
