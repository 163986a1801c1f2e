#include "platform/cp949.h"
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace platform;

TEST(Cp949, EncodesSyllablesOutsideTheBasicSet) {
    EXPECT_EQ(cp949::encode(QStringLiteral("단체 관리")).toHex(' '), QByteArray("b4 dc c3 bc 20 b0 fc b8 ae"));
    EXPECT_EQ(cp949::encode(QStringLiteral("똠")).toHex(), QByteArray("8c63"));
    for (const QString &s : {QStringLiteral("똠"), QStringLiteral("쌰"), QStringLiteral("뷁")})
        EXPECT_EQ(cp949::decode(cp949::encode(s)), s);
}

TEST(Cp949, WidthsNeverSplitADoubleByteCharacter) {
    const QString s = QStringLiteral("A단체B");
    EXPECT_EQ(cp949::byteLength(s), 6);
    EXPECT_EQ(cp949::leftBytes(s, 2), QStringLiteral("A"));
    EXPECT_EQ(cp949::leftBytes(s, 3), QStringLiteral("A단"));
    EXPECT_EQ(cp949::fixedWidth(s, 4), cp949::encode(QStringLiteral("A단 ")));
}

TEST(Cp949, DecodesATrailingLoneLeadByteLeniently) {
    QByteArray b = cp949::encode(QStringLiteral("관"));
    b.append('\xb0');
    EXPECT_EQ(cp949::decode(b), QStringLiteral("관") + QChar(0xFFFD));
}

TEST(IniFile, ReadsCp949FileWithMixedCaseKeys) {
    QTemporaryDir dir;
    const QString path = dir.filePath("pilo_f.ini");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cp949::encode(QStringLiteral("[Role]\r\nType = 1\r\nName=  연회팀 \r\n[rf15693]\r\nPORT=3\r\n")));
    f.close();
    IniFile ini(path);
    EXPECT_TRUE(ini.exists());
    EXPECT_EQ(ini.readString("ROLE", "name"), QStringLiteral("연회팀"));
    EXPECT_EQ(ini.readInteger("RF15693", "Port"), 3);
    EXPECT_EQ(ini.readString("Role", "Missing", "d"), QStringLiteral("d"));
    EXPECT_EQ(IniFile(dir.filePath("none.ini")).readInteger("MAIN", "PROGRAM_COUNT", 10), 10);
}
