#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// The column layout of one kind of elements file. Descriptions form a chain through `successor`;
// a reader takes the first member whose FileID matches the first word of a file. Column numbers
// count TAB-separated fields from 0; a negative number means that files of this kind lack the column.
class TerrainElemFileStructureClass {
public:
    QByteArray FileID;
    int NameColumn = 0;
    int ClassColumn = 0;
    int HeightColumn = 0;
    int LevelColumn = 0;
    std::unique_ptr<TerrainElemFileStructureClass> successor;
    int CategoryColumn = 0;
    QByteArray TreeID;
    int CouleurColumn = 0;
    int SpriteIdxColumn = 0;

    TerrainElemFileStructureClass() = default;
    // Copies take the whole chain behind the member with them, so a copy of the head is a copy of
    // the chain that the original's later edits cannot reach.
    TerrainElemFileStructureClass(const TerrainElemFileStructureClass& other);
    TerrainElemFileStructureClass& operator=(const TerrainElemFileStructureClass& other);
    TerrainElemFileStructureClass(TerrainElemFileStructureClass&&) noexcept = default;
    TerrainElemFileStructureClass& operator=(TerrainElemFileStructureClass&&) noexcept = default;
    ~TerrainElemFileStructureClass();

    // Repair a member in place; the chain behind it stays.
    void ReInitAsVE2ElementsFile();
    void ReInitAsVH3ElementsFile();
    void ReInitAsQ7VElementsFile();

    // FileID and TreeID compare without regard to ASCII letter case; the successor is not looked at.
    bool CheckForValidVE2Structure() const;
    bool CheckForValidVH3Structure() const;
    bool CheckForValidQ7VStructure() const;

    // Make the member the last of its chain.
    void InitAsQ7VElementsFile();
    void InitAsVH3ElementsFile();
    void InitAsVE2ElementsFile();

    // The chain that start-up builds: VE2 game, VH3 game, the program's own layout.
    static TerrainElemFileStructureClass DefaultChain();

    bool SameLayoutAs(const TerrainElemFileStructureClass& other) const;

private:
    void SetLayout(QByteArrayView fileID, const int (&columns)[7]);
    bool HasLayout(QByteArrayView fileID, const int (&columns)[7]) const;
};

// The first member of the chain starting at `head` whose FileID equals `firstWord` without regard to
// ASCII letter case; none when no member does or the chain is empty.
const TerrainElemFileStructureClass* FindElementsFileLayout(
    const TerrainElemFileStructureClass* head, QByteArrayView firstWord);
