// Registers the game's component and asset types with the platform's factories.
