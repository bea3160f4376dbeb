#pragma once
// Connects the save records to the layers built beside them, at start-up: the records' load
// hooks are listed, their calls into analytics and the screens (RecordSeams) reach the real
// managers, analytics' play time is the account's, and the screens' reads of the records
// (UIHooks) are answered by the controllers, and the screens' analytics events reach the
// analytics manager. Kept apart so that neither the records nor the screens and analytics
// need each other's headers.
struct RecordLinks {
    static void Install();
};
