#pragma once
// Registers the main menu's components (menu, settings, first launch, scene loading, rating,
// policy, interface toggle) and the methods their buttons call.
void RegisterMenuComponents();
