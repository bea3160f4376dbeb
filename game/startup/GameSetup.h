#pragma once
// What the runner does before the engine's first scene: every game type registered with the
// engine, the load hooks listed, and the layers linked (records to analytics and the screens,
// the start-up road to the records). Tests run it to see the game as the runner builds it.
struct GameSetup {
    static void Install();
};
