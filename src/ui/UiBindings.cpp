/*
 * Supplies the user interface's part of the application's wiring: window templates, the mode
 * screens, and named rows that tie views to mediators, signals to commands and types to objects.
 * For a row, only a function is handed over; its body works on the AppContext it receives when it
 * is run. The order of the rows here is therefore not necessarily the order in which they run.
 * Where two rows can supply the same binding, a HasBinding guard lets the one that runs first
 * decide.
 */
#include "ui/UiBindings.h"

#include "app/AppContext.h"
#include "app/BindingTables.h"
#include "app/WindowSignals.h"
#include "core/resources/IResourceManager.h"
#include "engine/overlay/OverlayArt.h"
#include "ui/dialogs/DialogLoadingMediator.h"
#include "ui/dialogs/AlertDialogMediator.h"
#include "ui/dialogs/ColorSelectorMediator.h"
#include "ui/dialogs/NumPadMediator.h"
#include "ui/dialogs/PickDialogTemplates.h"
#include "ui/dialogs/ShowColorSelectorCommand.h"
#include "ui/dialogs/DemoGameRetryDialogMediator.h"
#include "ui/dialogs/DialogTemplates.h"
#include "ui/dialogs/LoginDialogMediator.h"
#include "ui/dialogs/SessionDialogTemplates.h"
#include "ui/dialogs/ShowAlertDialogCommand.h"
#include "ui/dialogs/HelpDialogMediator.h"
#include "ui/dialogs/ShowHelpDialogCommand.h"
#include "ui/dialogs/StartupBackgroundMediator.h"
#include "ui/framework/ConfirmationWrapper.h"
#include "ui/dialogs/MiscGamePanelMediator.h"
#include "ui/framework/DialogBehaviour.h"
#include "ui/menu/BadConnectionMediator.h"
#include "ui/menu/GameRulesMediator.h"
#include "ui/menu/GameScreenMediator.h"
#include "ui/menu/MenuTemplates.h"
#include "ui/menu/PoweredByMediator.h"
#include "ui/menu/RulesManager.h"
#include "ui/menu/ScreenTemplates.h"
#include "ui/menu/SetupScreenMediator.h"
#include "ui/hand/CounterPanelMediator.h"
#include "ui/hand/ElementDetailMediator.h"
#include "ui/hand/ElementPopupTemplates.h"
#include "ui/hand/GlobalDragListenerMediator.h"
#include "ui/hand/HandOverlayMediator.h"
#include "ui/hand/HandTemplates.h"
#include "ui/hand/UIDragAreaMediator.h"
#include "ui/hand/PictureCounterPanelMediator.h"
#include "ui/hud/ChatPanelMediator.h"
#include "ui/hud/ConfirmScoringCommand.h"
#include "ui/hud/FinishScreenPanelMediator.h"
#include "ui/hud/ActionPanelMediator.h"
#include "ui/hud/HudTemplates.h"
#include "ui/hud/MobileGameScreenMediator.h"
#include "ui/hud/CameraPanelMediator.h"
#include "ui/hud/CustomStatusPanelMediator.h"
#include "ui/hud/JoystickPanelMediator.h"
#include "ui/hud/StatusPanelMediator.h"
#include "ui/hud/ZoomPanelMediator.h"
#include "ui/hud/MinimizeScoringScreenCommand.h"
#include "ui/hud/ShowFinishScreenPanelCommand.h"
#include "ui/menu/SceneHelperMediator.h"
#include "ui/menu/SceneHelperTemplates.h"
#include "ui/notifications/NotificationTemplates.h"
#include "ui/notifications/NotificationsManagerMediator.h"
#include "ui/notifications/SystemNotificationMediator.h"
#include "ui/catalog/CatalogDetailMediator.h"
#include "ui/catalog/ShowCatalogDetailCommand.h"
#include "ui/dialogs/FoundBugPanelMediator.h"
#include "ui/dialogs/TableResolutionDialogMediator.h"
#include "ui/dialogs/ToolDialogTemplates.h"
#include "ui/setup/CatalogElementMediator.h"
#include "ui/setup/CatalogPanelMediator.h"
#include "ui/setup/SettingsPanelMediator.h"
#include "ui/setup/SetupTemplates.h"
#include "ui/hand/ShowElementDetailCommand.h"
#include "ui/menu/ShowSceneHelpCommand.h"
#include "ui/menu/ShowScreenBaseCommand.h"
#include "ui/menu/ShowGameScreenCommand.h"
#include "ui/menu/ShowSetupScreenCommand.h"
#include "app/startup/ProvidedSteps.h"
#include "ui/menus/radial/RadialMenuMediator.h"
#include "ui/menus/radial/RadialMenuTemplates.h"
#include "ui/menus/RadialMenus.h"
#include "ui/menus/ShowContextMenuCommand.h"
#include "ui/hand/HandPanelMediator.h"
#include "ui/hud/PlayerSlotMediator.h"
#include "ui/hud/PlayersPanelMediator.h"
#include "ui/hud/PlayersPanelTemplates.h"
#include "ui/hud/StepsPanelMediator.h"
#include "ui/menu/TutorialAnchors.h"
#include "ui/hud/TurnbasedPanelMediator.h"
#include "ui/menus/ContextMenuMediator.h"
#include "ui/menus/EndTurnMenuMediator.h"
#include "ui/menus/ListMenuTemplates.h"
#include "ui/menus/MobileStepsMenuMediator.h"
#include "ui/menus/StatusMenuMediator.h"
#include "ui/menus/StepsMenuMediator.h"
#include "ui/menus/TableRadialMenus.h"

namespace cv {

// Call this before a context's binding rows are run, because their bodies are supplied here. The
// lambdas capture nothing, so they carry no state from one context to the next and take all they
// need from the context they are given.
void UiBindings::Provide() {
    // Fifteen template sets are registered in this method, and the same fifteen are added to the
    // window manager's storage in the IWindowsManager row. A new set needs a line in both places:
    // with the Register call alone, that row would not give the manager its templates.
    DialogTemplates::Register();
    SessionDialogTemplates::Register();
    PickDialogTemplates::Register();
    ScreenTemplates::Register();
    MenuTemplates::Register();
    HudTemplates::Register();
    NotificationTemplates::Register();
    ElementPopupTemplates::Register();
    SceneHelperTemplates::Register();
    SetupTemplates::Register();
    ToolDialogTemplates::Register();
    HandTemplates::Register();
    // The mode screens of the client modes' scene sequences.
    ProvidedSteps::Provide(ProvidedSteps::ShowGameScreen, CommandBinder::StepOf<ShowGameScreenCommand>());
    // The start-up sequence names a step by its ProvidedSteps constant, and the command behind it
    // is chosen here. A command class can thus be exchanged at this line while the constant stays
    // as it is.
    ProvidedSteps::Provide(ProvidedSteps::ShowSetupScreen, CommandBinder::StepOf<ShowSetupScreenCommand>());
    // No include above is named after this command, so its class arrives through one of the other
    // headers. Check this line before removing the include of a screen command.
    ProvidedSteps::Provide(ProvidedSteps::ShowPreviewScreen, CommandBinder::StepOf<ShowPreviewScreenCommand>());
    RadialMenuTemplates::Register();
    ListMenuTemplates::Register();
    PlayersPanelTemplates::Register();
    // Binds a factory and not a ready manager, so loading the art and filling the storage are left
    // to the moment the injector calls it. The close signal is bound outside the factory, so a
    // mediator can ask for it even before a manager has been made.
    BindingTables::Provide("IWindowsManager -> DialogBehaviour", [](AppContext& c) {
        // The manager and every window mediator must share one close signal.
        if (!c.Injections().HasBinding<GuiCloseSignal>()) c.Injections().BindSingleton<GuiCloseSignal>();
        // The steps inside have a fixed order. The art comes first, the manager second, and the
        // templates last, because the storage they go into is reached through the manager. The
        // injector is passed to the constructor, so the manager works with the same bindings as
        // the rest of the context.
        c.Injections().BindFactory<IWindowsManager>(
            [](Injector& injector) {
                // The windows' art, before the manager makes its first window from a template.
                OverlayArt::LoadBuiltIn();
                // The constructor must leave a resource manager behind, because the lines below
                // use it without a test for null.
                auto manager = std::make_shared<DialogBehaviour>(injector);
                // The templates the manager makes itself come through no start-up step.
                DialogTemplates::AddFrameworkTemplates(manager->ResourceManager()->Storage());
                // The first set goes in through AddFrameworkTemplates and the others through
                // AddTo, so a search for AddTo finds fourteen of the fifteen sets.
                SessionDialogTemplates::AddTo(manager->ResourceManager()->Storage());
                PickDialogTemplates::AddTo(manager->ResourceManager()->Storage());
                ScreenTemplates::AddTo(manager->ResourceManager()->Storage());
                MenuTemplates::AddTo(manager->ResourceManager()->Storage());
                HudTemplates::AddTo(manager->ResourceManager()->Storage());
                NotificationTemplates::AddTo(manager->ResourceManager()->Storage());
                ElementPopupTemplates::AddTo(manager->ResourceManager()->Storage());
                SceneHelperTemplates::AddTo(manager->ResourceManager()->Storage());
                SetupTemplates::AddTo(manager->ResourceManager()->Storage());
                ToolDialogTemplates::AddTo(manager->ResourceManager()->Storage());
                HandTemplates::AddTo(manager->ResourceManager()->Storage());
                RadialMenuTemplates::AddTo(manager->ResourceManager()->Storage());
                ListMenuTemplates::AddTo(manager->ResourceManager()->Storage());
                PlayersPanelTemplates::AddTo(manager->ResourceManager()->Storage());
                // The manager is handed out only now, with the template sets already added, so the
                // caller never receives one that is half filled.
                return manager;
            },
            true);
    });
    BindingTables::Provide("ConfirmationWrapper", [](AppContext& c) {
        // A signal that is already bound is kept, so earlier users and the wrapper meet on the
        // same object; a missing one is created. The row therefore does not depend on another row
        // having bound the signal first.
        if (!c.Injections().HasBinding<ShowAlertDialogSignal>()) c.Injections().BindSingleton<ShowAlertDialogSignal>();
        c.Injections().BindSingleton<ConfirmationWrapper>();
    });
    // Gives the alert signal its command. The ConfirmationWrapper row only makes sure that the
    // signal exists, so without this row nothing here would start a command when it is dispatched.
    BindingTables::Provide("ShowAlertDialogSignal -> ShowAlertDialogCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowAlertDialogSignal>().To<ShowAlertDialogCommand>(); });
    // In a command row's text the signal stands before the arrow and the command after it. The
    // compiler does not compare this text with the types in the lambda, so a rename has to be made
    // in both, and also wherever the row is referred to by its text.
    BindingTables::Provide("ShowHelpDialogSignal -> ShowHelpDialogCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowHelpDialogSignal>().To<ShowHelpDialogCommand>(); });
    // View rows name the view first and its mediator second, in the text and in the template
    // arguments alike. A row of this kind binds one pair and nothing else, so it needs no guard
    // and does not depend on its neighbours. Leaving it out would leave that one view without a
    // mediator from here.
    BindingTables::Provide("StartupBackgroundView -> StartupBackgroundMediator",
                           [](AppContext& c) { c.Mediators().Bind<StartupBackgroundView, StartupBackgroundMediator>(); });
    BindingTables::Provide("DialogLoadingView -> DialogLoadingMediator",
                           [](AppContext& c) { c.Mediators().Bind<DialogLoadingView, DialogLoadingMediator>(); });
    BindingTables::Provide("HelpDialogView -> HelpDialogMediator",
                           [](AppContext& c) { c.Mediators().Bind<HelpDialogView, HelpDialogMediator>(); });
    BindingTables::Provide("AlertDialogView -> AlertDialogMediator",
                           [](AppContext& c) { c.Mediators().Bind<AlertDialogView, AlertDialogMediator>(); });
    BindingTables::Provide("LoginDialogView -> LoginDialogMediator",
                           [](AppContext& c) { c.Mediators().Bind<LoginDialogView, LoginDialogMediator>(); });
    BindingTables::Provide("DemoGameRetryDialogView -> DemoGameRetryDialogMediator",
                           [](AppContext& c) { c.Mediators().Bind<DemoGameRetryDialogView, DemoGameRetryDialogMediator>(); });
    BindingTables::Provide("NumPadView -> NumPadMediator",
                           [](AppContext& c) { c.Mediators().Bind<NumPadView, NumPadMediator>(); });
    BindingTables::Provide("ColorSelectorView -> ColorSelectorMediator",
                           [](AppContext& c) { c.Mediators().Bind<ColorSelectorView, ColorSelectorMediator>(); });
    // The colour selector takes two rows: the one above gives the view its mediator, this one
    // gives the signal its command. Dropping either leaves the other half bound but without its
    // counterpart.
    BindingTables::Provide("ShowColorSelectorSignal -> ShowColorSelectorCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowColorSelectorSignal>().To<ShowColorSelectorCommand>(); });
    // This mediator has no include of its own name either; its declaration comes in through
    // another header.
    BindingTables::Provide("MobileHelpView -> MobileHelpMediator",
                           [](AppContext& c) { c.Mediators().Bind<MobileHelpView, MobileHelpMediator>(); });
    BindingTables::Provide("MiscGamePanelView -> MiscGamePanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<MiscGamePanelView, MiscGamePanelMediator>(); });
    BindingTables::Provide("GameScreenView -> GameScreenMediator",
                           [](AppContext& c) { c.Mediators().Bind<GameScreenView, GameScreenMediator>(); });
    BindingTables::Provide("SetupScreenView -> SetupScreenMediator",
                           [](AppContext& c) { c.Mediators().Bind<SetupScreenView, SetupScreenMediator>(); });
    BindingTables::Provide("BadConnectionView -> BadConnectionMediator",
                           [](AppContext& c) { c.Mediators().Bind<BadConnectionView, BadConnectionMediator>(); });
    BindingTables::Provide("PoweredByView -> PoweredByMediator",
                           [](AppContext& c) { c.Mediators().Bind<PoweredByView, PoweredByMediator>(); });
    BindingTables::Provide("GameRulesView -> GameRulesMediator",
                           [](AppContext& c) { c.Mediators().Bind<GameRulesView, GameRulesMediator>(); });
    BindingTables::Provide("RulesManager", [](AppContext& c) { c.Injections().BindSingleton<RulesManager>(); });
    // Asks for the object and drops the result, because only its construction is wanted: the
    // singleton binding in the row above does not ask for one. This row must run after that one,
    // or it would request a type that no row here has bound yet. The object is held as a
    // singleton, so it does not depend on the discarded pointer.
    BindingTables::Provide("instantiate RulesManager", [](AppContext& c) { c.Injections().Get<RulesManager>(); });
    BindingTables::Provide("ShowFinishScreenPanelSignal -> ShowFinishScreenPanelCommand", [](AppContext& c) {
        c.Commands().Bind<ShowFinishScreenPanelSignal>().To<ShowFinishScreenPanelCommand>();
    });
    BindingTables::Provide("MinimizeScoringScreenSignal -> MinimizeScoringScreenCommand", [](AppContext& c) {
        c.Commands().Bind<MinimizeScoringScreenSignal>().To<MinimizeScoringScreenCommand>();
    });
    // Two signals lead to the same command: MinimizeScoringScreenSignal in the row above and
    // MinimizeFinishScreenSignal here. A change to MinimizeScoringScreenCommand acts on both. Each
    // signal needs its own row, since a binding names one signal type.
    BindingTables::Provide("MinimizeFinishScreenSignal -> MinimizeScoringScreenCommand", [](AppContext& c) {
        c.Commands().Bind<MinimizeFinishScreenSignal>().To<MinimizeScoringScreenCommand>();
    });
    BindingTables::Provide("ScoringConfirmedSignal -> ConfirmScoringCommand",
                           [](AppContext& c) { c.Commands().Bind<ScoringConfirmedSignal>().To<ConfirmScoringCommand>(); });
    BindingTables::Provide("FinishScreenPanelView -> FinishScreenPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<FinishScreenPanelView, FinishScreenPanelMediator>(); });
    BindingTables::Provide("ChatPanelView -> ChatPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<ChatPanelView, ChatPanelMediator>(); });
    BindingTables::Provide("CounterPanelView -> CounterPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<CounterPanelView, CounterPanelMediator>(); });
    BindingTables::Provide("ElementDetailView -> ElementDetailMediator",
                           [](AppContext& c) { c.Mediators().Bind<ElementDetailView, ElementDetailMediator>(); });
    BindingTables::Provide("PictureCounterPanelView -> PictureCounterPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<PictureCounterPanelView, PictureCounterPanelMediator>(); });
    BindingTables::Provide("SceneHelperView -> SceneHelperMediator",
                           [](AppContext& c) { c.Mediators().Bind<SceneHelperView, SceneHelperMediator>(); });
    BindingTables::Provide("SystemNotificationView -> SystemNotificationMediator",
                           [](AppContext& c) { c.Mediators().Bind<SystemNotificationView, SystemNotificationMediator>(); });
    BindingTables::Provide("NotificationsManagerView -> NotificationsManagerMediator",
                           [](AppContext& c) { c.Mediators().Bind<NotificationsManagerView, NotificationsManagerMediator>(); });
    // The command also needs an IRadialMenus binding, which this row does not supply. It comes
    // from the ContextMenuView or the RadialMenuView row, so one of them must have run before the
    // signal is first dispatched.
    BindingTables::Provide("ShowContextMenuSignal -> ShowContextMenuCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowContextMenuSignal>().To<ShowContextMenuCommand>(); });
    // The guard makes RadialMenus a fallback. When the ContextMenuView row runs first, it finds no
    // binding and sets TableRadialMenus; this row then finds one and leaves it alone. In the
    // reverse order this row would set RadialMenus, the other guard would keep it, and the
    // builders for the other targets would be lacking.
    BindingTables::Provide("RadialMenuView -> RadialMenuMediator", [](AppContext& c) {
        // The context-menu command makes its builders through the radial menus.
        if (!c.Injections().HasBinding<IRadialMenus>()) c.Injections().BindValue<IRadialMenus>(std::make_shared<RadialMenus>());
        // The mediator is bound in either case, whichever menus object the guard has left in
        // place.
        c.Mediators().Bind<RadialMenuView, RadialMenuMediator>();
    });
    BindingTables::Provide("ActionPanelView -> ActionPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<ActionPanelView, ActionPanelMediator>(); });
    // The mobile game screen is a view of its own beside GameScreenView, with its own mediator, so
    // a change to one of the two rows does not reach the other.
    BindingTables::Provide("MobileGameScreenView -> MobileGameScreenMediator",
                           [](AppContext& c) { c.Mediators().Bind<MobileGameScreenView, MobileGameScreenMediator>(); });
    BindingTables::Provide("StatusPanelView -> StatusPanelMediator", [](AppContext& c) { c.Mediators().Bind<StatusPanelView, StatusPanelMediator>(); });
    BindingTables::Provide("CustomStatusPanelView -> CustomStatusPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<CustomStatusPanelView, CustomStatusPanelMediator>(); });
    BindingTables::Provide("CameraPanelView -> CameraPanelMediator", [](AppContext& c) { c.Mediators().Bind<CameraPanelView, CameraPanelMediator>(); });
    BindingTables::Provide("JoystickPanelView -> JoystickPanelMediator", [](AppContext& c) { c.Mediators().Bind<JoystickPanelView, JoystickPanelMediator>(); });
    BindingTables::Provide("ZoomPanelView -> ZoomPanelMediator", [](AppContext& c) { c.Mediators().Bind<ZoomPanelView, ZoomPanelMediator>(); });
    // This row stands below the radial menu's but has to run before it. Its place in this method
    // does not secure that, so moving it up or down here is no way to change which menus object
    // wins.
    BindingTables::Provide("ContextMenuView -> ContextMenuMediator", [](AppContext& c) {
        // This row runs before the radial menu's: the context-menu command makes every
        // target's builder, not only the element's.
        if (!c.Injections().HasBinding<IRadialMenus>()) c.Injections().BindValue<IRadialMenus>(std::make_shared<TableRadialMenus>());
        c.Mediators().Bind<ContextMenuView, ContextMenuMediator>();
    });
    // The status, steps, mobile steps and end-turn menus bind only a mediator and do not touch
    // IRadialMenus. They can therefore run before or after the context menu's row without changing
    // its outcome.
    BindingTables::Provide("StatusMenuView -> StatusMenuMediator", [](AppContext& c) { c.Mediators().Bind<StatusMenuView, StatusMenuMediator>(); });
    BindingTables::Provide("StepsMenuView -> StepsMenuMediator", [](AppContext& c) { c.Mediators().Bind<StepsMenuView, StepsMenuMediator>(); });
    BindingTables::Provide("MobileStepsMenuView -> MobileStepsMenuMediator", [](AppContext& c) { c.Mediators().Bind<MobileStepsMenuView, MobileStepsMenuMediator>(); });
    BindingTables::Provide("EndTurnMenuView -> EndTurnMenuMediator", [](AppContext& c) { c.Mediators().Bind<EndTurnMenuView, EndTurnMenuMediator>(); });
    BindingTables::Provide("PlayersPanelView -> PlayersPanelMediator", [](AppContext& c) { c.Mediators().Bind<PlayersPanelView, PlayersPanelMediator>(); });
    // The slot is bound separately from the panel: PlayersPanelView's row alone would give a
    // PlayerSlotView no mediator.
    BindingTables::Provide("PlayerSlotView -> PlayerSlotMediator", [](AppContext& c) { c.Mediators().Bind<PlayerSlotView, PlayerSlotMediator>(); });
    // The interface is the type named for lookup, so users should ask for ITutorialAnchors; they
    // then share one TutorialAnchors and do not depend on the class.
    BindingTables::Provide("ITutorialAnchors -> TutorialAnchors",
                           [](AppContext& c) { c.Injections().BindSingleton<ITutorialAnchors, TutorialAnchors>(); });
    BindingTables::Provide("StepsPanelView -> StepsPanelMediator", [](AppContext& c) { c.Mediators().Bind<StepsPanelView, StepsPanelMediator>(); });
    BindingTables::Provide("TurnbasedPanelView -> TurnbasedPanelMediator", [](AppContext& c) { c.Mediators().Bind<TurnbasedPanelView, TurnbasedPanelMediator>(); });
    BindingTables::Provide("HandPanelView -> HandPanelMediator", [](AppContext& c) { c.Mediators().Bind<HandPanelView, HandPanelMediator>(); });
    // Element detail and catalog detail each consist of a command row here and a view row
    // elsewhere in this method. The two pairs share no type, so a change to one has to be repeated
    // for the other if both should behave alike.
    BindingTables::Provide("ShowElementDetailSignal -> ShowElementDetailCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowElementDetailSignal>().To<ShowElementDetailCommand>(); });
    BindingTables::Provide("ShowCatalogDetailSignal -> ShowCatalogDetailCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowCatalogDetailSignal>().To<ShowCatalogDetailCommand>(); });
    // BindValue is given a shared pointer, but the binder is only borrowed by reference from the
    // context. The pointer therefore has a deleter that does nothing: when its last copy goes, the
    // binder stays. In return it does not keep the binder alive, so a holder must not use it once
    // the binder's owner is gone. The guard keeps a binder that was bound earlier.
    BindingTables::Provide("ShowMainMenuSignal -> ShowMainMenuCommand", [](AppContext& c) {
        // The screen commands choose the main menu's mediator by mode before they open it.
        if (!c.Injections().HasBinding<MediationBinder>())
            c.Injections().BindValue(std::shared_ptr<MediationBinder>(&c.Mediators(), [](MediationBinder*) {}));
        // The guard covers only the binder; the command is bound whenever the row runs. It comes
        // second, so the binder can already be looked up when the signal starts the command.
        c.Commands().Bind<ShowMainMenuSignal>().To<ShowMainMenuCommand>();
    });
    BindingTables::Provide("CatalogPanelView -> CatalogPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<CatalogPanelView, CatalogPanelMediator>(); });
    BindingTables::Provide("CatalogElementView -> CatalogElementMediator",
                           [](AppContext& c) { c.Mediators().Bind<CatalogElementView, CatalogElementMediator>(); });
    // Completes the catalog detail: ShowCatalogDetailSignal's row supplies the command, this one
    // the mediator of the view.
    BindingTables::Provide("CatalogDetailView -> CatalogDetailMediator",
                           [](AppContext& c) { c.Mediators().Bind<CatalogDetailView, CatalogDetailMediator>(); });
    BindingTables::Provide("SettingsPanelView -> SettingsPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<SettingsPanelView, SettingsPanelMediator>(); });
    // The braces only serve the line length; the row binds a single pair like the other plain view
    // rows.
    BindingTables::Provide("TableResolutionDialogView -> TableResolutionDialogMediator", [](AppContext& c) {
        c.Mediators().Bind<TableResolutionDialogView, TableResolutionDialogMediator>();
    });
    BindingTables::Provide("FoundBugPanelView -> FoundBugPanelMediator",
                           [](AppContext& c) { c.Mediators().Bind<FoundBugPanelView, FoundBugPanelMediator>(); });
    BindingTables::Provide("HandOverlayView -> HandOverlayMediator",
                           [](AppContext& c) { c.Mediators().Bind<HandOverlayView, HandOverlayMediator>(); });
    BindingTables::Provide("GlobalDragListenerView -> GlobalDragListenerMediator",
                           [](AppContext& c) { c.Mediators().Bind<GlobalDragListenerView, GlobalDragListenerMediator>(); });
    BindingTables::Provide("UIDragAreaView -> UIDragAreaMediator",
                           [](AppContext& c) { c.Mediators().Bind<UIDragAreaView, UIDragAreaMediator>(); });
    // The signal speaks of element help and the command of scene help, and the two are joined only
    // by this row. Look in ShowSceneHelpCommand for what a dispatched ShowElementHelpSignal does.
    BindingTables::Provide("ShowElementHelpSignal -> ShowSceneHelpCommand",
                           [](AppContext& c) { c.Commands().Bind<ShowElementHelpSignal>().To<ShowSceneHelpCommand>(); });
}

}  // namespace cv
