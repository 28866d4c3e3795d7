#pragma once
// Registers the level selection, garage, daily reward and coin components and their button
// methods for scenes and templates.
void RegisterLevelMenuComponents();
