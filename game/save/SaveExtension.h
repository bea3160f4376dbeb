#pragma once
// The reservations a controller files after changing its record. Declared apart from the
// save manager, so the records' headers need not include it (and the manager's controller
// properties may include theirs).
class SaveDataClass;

class SaveExtension {
public:
    static void SaveOnlyLocal(const SaveDataClass& record);
    static void SaveOnlyDatabase(const SaveDataClass& record);
    static void SaveWithDatabase(const SaveDataClass& record);
};
