// Our records as C# classes, written and read by Mono's BinaryFormatter: the independent
// peer the save-file tests and the serializer comparison run against.
//
//   mono NrbfPeer.exe write CASE DIR     writes DIR/generalData.dat, DIR/dataInfo.dat, DIR/entire.dat
//   mono NrbfPeer.exe dump FILE          prints the file's graph as JSON (the metro-save form)
//   mono NrbfPeer.exe reserialize IN OUT reads IN and writes the same graph to OUT
//   mono NrbfPeer.exe now                prints DateTime.Now's ticks
//   mono NrbfPeer.exe bench DIR N        times reading and writing DIR's files N times each
using System;
using System.Collections;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

[assembly: AssemblyVersion("1.0.0.0")]

[Serializable] public class MyAssetData {
    public ulong moneyLow; public ulong moneyHigh; public int numOfStations; public ulong passengersLow;
    public ulong passengersHigh; public ulong passengersLimitLow; public ulong passengersLimitHigh;
    public ulong timePerEarningLow; public ulong timePerEarningHigh;
    public MyAssetData() { numOfStations = 3; passengersLow = 1; passengersLimitLow = 100; }
}
[Serializable] public class CompanyData {
    public int reputationTotalValue; public int additionalPercentage; public int reputationPercentage = 10;
    public int averageSanitoryCondition = 20; public int peaceValue = 20; public int peaceCoolTime = 5;
    public int sanitoryCoolTime = 5; public int valuePoint; public int numOfSuccess;
}
[Serializable] public class RentData {
    public int[] numOfFacilities = new int[4]; public ulong[] cumulatedFacilityTimeMoney = new ulong[4];
    public int numOfADWatch; public int totalAccepted; public int rentSpaceAmount; public int checkEmpty;
    public int[] numOfRented = new int[7]; public ulong[] waitingRentTimeMoney = new ulong[5];
    public string[] waitingRentNames = new string[5]; public string[] waitingRentTypes = new string[5];
    public int quickRentCoolTime = 120;
}
[Serializable] public class ItemData {
    public int[] cardAmounts = new int[5]; public int[] rareCardAmounts = new int[6];
    public int silverCardAmount; public int rareCardPackAmount; public int cardPoint;
}
[Serializable] public class PlayData {
    public int playTimeHour; public int playTimeMin; public int playTimeSec; public bool isConverted;
    public bool isRevised; public bool notTutorialPlayed = true; public bool rentTutorialPlayed;
    public bool notBankTutorialPlayed = true; public int backgroundType; public int patchNoteVersionCode;
    public DateTime recentConnectedTime;
}
[Serializable] public class EventData { public bool isRecommended; public bool isSurveyed; public bool isUpdateSurveyed; }
[Serializable] public class BankData {
    public ulong[] savedMoneyNormal = new ulong[3]; public ulong[] addedMoneyNormal = new ulong[3];
    public int[] contractTimesNormal = new int[3]; public bool[] isRegisteredNormal = new bool[3];
    public ulong[] savedMoneySpecial = new ulong[3]; public ulong[] addedMoneySpecialLow = new ulong[3];
    public ulong[] addedMoneySpecialHigh = new ulong[3]; public int[] contractTimesSpecial = new int[3];
    public bool[] isRegisteredSpecial = new bool[3]; public int timer;
}
[Serializable] public class CompensationData {
    public bool bsCompensationChecked; public bool expandTrainChecked; public bool expandTrainPassengerChecked;
    public bool version3_0_1_checked; public bool allExpandErrorChecked;
}
[Serializable] public class DriverData { public int[] numOfDrivers = new int[11]; public int salaryTimer; }
[Serializable] public class SettingData {
    public float soundVolume = 1.0f; public bool playTimeActive = true; public bool updateAlarm = true;
    public bool peaceEventGameActive = true; public bool peddlerEventGameActive = true; public int easyPurchaseType = 1;
    public bool addedMoneyEffect = true; public int backupRecommend;
}
[Serializable] public class LevelData { public int level = 1; public int exp; }
[Serializable] public class GeneralData {
    public MyAssetData myAssetData; public CompanyData companyData; public RentData rentData; public ItemData itemData;
    public PlayData playData; public EventData eventData; public BankData bankData; public CompensationData compensationData;
    public DriverData driverData; public SettingData settingData; public LevelData levelData;
    public GeneralData() {
        myAssetData = new MyAssetData(); companyData = new CompanyData(); rentData = new RentData(); itemData = new ItemData();
        playData = new PlayData(); eventData = new EventData(); bankData = new BankData(); compensationData = new CompensationData();
        driverData = new DriverData(); settingData = new SettingData(); levelData = new LevelData();
    }
}
[Serializable] public class LineData {
    public int limitTrain; public int numOfTrain; public int numOfBase; public int numOfBaseEx;
    public bool[] hasStation; public bool[] connected; public bool[] hasAllStations; public bool[] installed;
    public int[] trainExpandStatus; public bool[] sectionExpanded;
    public LineData() { trainExpandStatus = new int[4]; }
}
[Serializable] public class EntireData {
    public GeneralData generalData; public LineData[] lineDatas;
    public EntireData(GeneralData g, LineData[] l) { generalData = g; lineDatas = l; }
}

// A general record of an older version, before the level existed; written under GeneralData's name.
[Serializable] public class GeneralDataWithoutLevel {
    public MyAssetData myAssetData = new MyAssetData(); public CompanyData companyData = new CompanyData();
    public RentData rentData = new RentData(); public ItemData itemData = new ItemData(); public PlayData playData = new PlayData();
    public EventData eventData = new EventData(); public BankData bankData = new BankData();
    public CompensationData compensationData = new CompensationData(); public DriverData driverData = new DriverData();
    public SettingData settingData = new SettingData();
}
class OldNames : SerializationBinder {
    public override Type BindToType(string assembly, string type) { return null; }
    public override void BindToName(Type t, out string assembly, out string type) {
        assembly = null;
        type = t == typeof(GeneralDataWithoutLevel) ? "GeneralData" : null;
    }
}

public static class NrbfPeer {
    static LineData[] Lines(int count) {
        var lines = new LineData[count];
        for (int i = 0; i < count; i++) {
            var l = new LineData();
            int slots = 10 + i * 3, sections = 2 + i % 7;
            l.hasStation = new bool[slots]; l.connected = new bool[sections]; l.hasAllStations = new bool[sections];
            l.installed = new bool[sections]; l.sectionExpanded = new bool[sections];
            lines[i] = l;
        }
        return lines;
    }

    static void FirstStart(GeneralData g, LineData[] lines) {
        g.companyData.reputationTotalValue = 500; g.companyData.additionalPercentage = 100; g.rentData.quickRentCoolTime = 0;
        for (int i = 0; i < 5; i++) { g.rentData.waitingRentNames[i] = ""; g.rentData.waitingRentTypes[i] = ""; }
        g.playData.isConverted = true; g.playData.isRevised = true;
        g.playData.recentConnectedTime = new DateTime(2025, 3, 1, 9, 30, 15, DateTimeKind.Local).AddTicks(1234567);
        var l = lines[0];
        l.hasStation = new bool[97]; l.hasStation[24] = l.hasStation[33] = l.hasStation[75] = true;
        l.limitTrain = 10; l.sectionExpanded = new bool[8]; l.sectionExpanded[1] = l.sectionExpanded[2] = l.sectionExpanded[4] = true;
    }

    static void LateGame(GeneralData g, LineData[] lines) {
        var a = g.myAssetData;
        a.moneyLow = 9999999999999999UL; a.moneyHigh = ulong.MaxValue; a.numOfStations = 1234; a.passengersLow = 123456789012345UL;
        a.passengersHigh = 42; a.passengersLimitLow = 5000000000000000UL; a.passengersLimitHigh = 77; a.timePerEarningLow = 31415926535UL;
        a.timePerEarningHigh = 1;
        var c = g.companyData;
        c.reputationTotalValue = int.MaxValue; c.additionalPercentage = 300; c.reputationPercentage = -1; c.averageSanitoryCondition = 87;
        c.peaceValue = 95; c.peaceCoolTime = 0; c.sanitoryCoolTime = 3; c.valuePoint = int.MinValue; c.numOfSuccess = 17;
        var r = g.rentData;
        for (int i = 0; i < 4; i++) { r.numOfFacilities[i] = 26 * (i + 1); r.cumulatedFacilityTimeMoney[i] = ulong.MaxValue - (ulong)i; }
        r.numOfADWatch = 12; r.totalAccepted = 345; r.rentSpaceAmount = 60; r.checkEmpty = 3;
        for (int i = 0; i < 7; i++) r.numOfRented[i] = i * 11;
        string[] names = { "김밥천국", "편의점 GS25", "", null, "카페 ☕" };
        string[] types = { "음식점", "편의점", "", null, "카페" };
        for (int i = 0; i < 5; i++) { r.waitingRentTimeMoney[i] = (ulong)(i + 1) * 1000000007UL; r.waitingRentNames[i] = names[i]; r.waitingRentTypes[i] = types[i]; }
        r.quickRentCoolTime = 7;
        var it = g.itemData;
        it.cardAmounts = new int[] { 5, 4, 3, 2 };
        it.rareCardAmounts = new int[] { 1, 0, 1, 0, 1, 9 }; it.silverCardAmount = 8; it.rareCardPackAmount = 2; it.cardPoint = 15000;
        var p = g.playData;
        p.playTimeHour = 812; p.playTimeMin = 59; p.playTimeSec = 58; p.isConverted = true; p.isRevised = true;
        p.notTutorialPlayed = false; p.rentTutorialPlayed = true; p.notBankTutorialPlayed = false; p.backgroundType = 1;
        p.patchNoteVersionCode = 30105; p.recentConnectedTime = new DateTime(2025, 12, 31, 23, 59, 59, DateTimeKind.Local).AddTicks(9999999);
        g.eventData.isRecommended = true; g.eventData.isUpdateSurveyed = true;
        var b = g.bankData;
        for (int i = 0; i < 3; i++) {
            b.savedMoneyNormal[i] = 1000000000000UL * (ulong)(i + 1); b.addedMoneyNormal[i] = 12345UL + (ulong)i;
            b.contractTimesNormal[i] = 3600 * (i + 1); b.isRegisteredNormal[i] = i != 1;
            b.savedMoneySpecial[i] = (ulong)(i + 5); b.addedMoneySpecialLow[i] = 9999999999999999UL - (ulong)i;
            b.addedMoneySpecialHigh[i] = (ulong)i; b.contractTimesSpecial[i] = 86400; b.isRegisteredSpecial[i] = i == 2;
        }
        b.timer = 59;
        var k = g.compensationData;
        k.bsCompensationChecked = k.expandTrainChecked = k.expandTrainPassengerChecked = k.version3_0_1_checked = k.allExpandErrorChecked = true;
        for (int i = 0; i < 11; i++) g.driverData.numOfDrivers[i] = 100 - i * 9;
        g.driverData.salaryTimer = 299;
        var s = g.settingData;
        s.soundVolume = 0.35f; s.playTimeActive = false; s.updateAlarm = false; s.peaceEventGameActive = true;
        s.peddlerEventGameActive = false; s.easyPurchaseType = 2; s.addedMoneyEffect = false; s.backupRecommend = 1;
        g.levelData.level = 99; g.levelData.exp = 123456;
        for (int i = 0; i < lines.Length; i++) {
            var l = lines[i];
            l.limitTrain = 40 + i; l.numOfTrain = 38 + i; l.numOfBase = 5; l.numOfBaseEx = 3;
            for (int j = 0; j < l.hasStation.Length; j++) l.hasStation[j] = true;
            for (int j = 0; j < l.connected.Length; j++) l.connected[j] = l.hasAllStations[j] = l.installed[j] = l.sectionExpanded[j] = true;
            l.trainExpandStatus = new int[] { 1, 1, 1, i % 2 };
        }
    }

    static object[] Build(string name) {
        var g = new GeneralData();
        var lines = Lines(26);
        switch (name) {
            case "new-game":
                break;
            case "first-start":
                FirstStart(g, lines);
                break;
            case "late-game":
                LateGame(g, lines);
                break;
            case "utc":
                g.playData.recentConnectedTime = new DateTime(2024, 2, 29, 12, 0, 0, DateTimeKind.Utc);
                break;
            case "unspecified":
                g.playData.recentConnectedTime = new DateTime(2024, 2, 29, 12, 0, 0, DateTimeKind.Unspecified);
                break;
            case "local-now":
                g.playData.recentConnectedTime = DateTime.Now;
                break;
            case "max-date":
                g.playData.recentConnectedTime = DateTime.MaxValue;
                break;
            case "nulls": {
                // Null and empty texts, null arrays, null records, and null runs of every length form.
                g.myAssetData = null; g.eventData = null; g.levelData = null;
                g.rentData.waitingRentNames = new string[] { null, "", null, null, "x" };
                g.rentData.waitingRentTypes = null; g.rentData.numOfRented = null;
                g.bankData.isRegisteredNormal = new bool[0]; g.itemData.cardAmounts = null;
                var many = new string[600];
                many[1] = "a"; many[257] = "b"; many[514] = "c"; many[599] = "";
                g.rentData.waitingRentNames = many;
                var sparse = new LineData[1005];
                int[] at = { 1, 4, 261, 263, 999 };
                foreach (int i in at) sparse[i] = lines[i % 26];
                sparse[263].hasStation = null; sparse[263].trainExpandStatus = null;
                lines = sparse;
                break;
            }
            case "shared": {
                // One record at two places of the array, one text object at two places.
                lines[5] = lines[0];
                lines[25] = lines[0];
                string shared = "공유된 이름";
                g.rentData.waitingRentNames[0] = shared; g.rentData.waitingRentTypes[3] = shared;
                g.rentData.waitingRentNames[4] = shared;
                break;
            }
            case "shared-arrays":
                lines[3].installed = lines[3].connected;
                g.bankData.savedMoneySpecial = g.bankData.savedMoneyNormal;
                break;
            case "equal-texts":
                g.rentData.waitingRentNames[0] = new string('가', 3);
                g.rentData.waitingRentNames[1] = new string('가', 3);
                break;
            case "lengths": {
                g.itemData.cardAmounts = new int[] { 1, 2, 3, 4 };
                g.itemData.rareCardAmounts = new int[9];
                g.driverData.numOfDrivers = new int[0];
                g.rentData.waitingRentNames = new string[] { "one" };
                g.bankData.savedMoneyNormal = new ulong[300];
                var four = new LineData[4];
                for (int i = 0; i < 4; i++) { four[i] = lines[i]; four[i].numOfTrain = 14 + i; four[i].hasStation = new bool[1000]; }
                lines = four;
                break;
            }
            case "empty-lines":
                lines = new LineData[0];
                break;
            default:
                throw new ArgumentException("no case " + name);
        }
        return new object[] { g, lines };
    }

    static void Save(string path, object graph, BinaryFormatter f) {
        using (var s = File.Create(path)) f.Serialize(s, graph);
    }

    static void Write(string name, string dir) {
        Directory.CreateDirectory(dir);
        var f = new BinaryFormatter();
        if (name == "no-level") {
            var o = new BinaryFormatter();
            o.Binder = new OldNames();
            Save(Path.Combine(dir, "generalData.dat"), new GeneralDataWithoutLevel(), o);
            return;
        }
        var parts = Build(name);
        var g = (GeneralData)parts[0];
        var lines = (LineData[])parts[1];
        Save(Path.Combine(dir, "generalData.dat"), g, f);
        Save(Path.Combine(dir, "dataInfo.dat"), lines, f);
        Save(Path.Combine(dir, "entire.dat"), new EntireData(g, lines), f);
    }

    // --- JSON in the form metro-save dump prints ---
    static void Json(StringBuilder sb, object o) {
        if (o == null) { sb.Append("null"); return; }
        if (o is int) { sb.Append(((int)o).ToString(CultureInfo.InvariantCulture)); return; }
        if (o is ulong) { sb.Append(((ulong)o).ToString(CultureInfo.InvariantCulture)); return; }
        if (o is bool) { sb.Append((bool)o ? "true" : "false"); return; }
        if (o is float) {
            float f = (float)o;
            if (float.IsNaN(f)) sb.Append("\"NaN\"");
            else if (float.IsPositiveInfinity(f)) sb.Append("\"Infinity\"");
            else if (float.IsNegativeInfinity(f)) sb.Append("\"-Infinity\"");
            else sb.Append(((double)f).ToString("R", CultureInfo.InvariantCulture));
            return;
        }
        if (o is DateTime) {
            var d = (DateTime)o;
            string kind = d.Kind == DateTimeKind.Local ? "local" : d.Kind == DateTimeKind.Utc ? "utc" : "unspecified";
            sb.Append("{\"ticks\": ").Append(d.Ticks.ToString(CultureInfo.InvariantCulture)).Append(", \"kind\": \"").Append(kind).Append("\"}");
            return;
        }
        if (o is string) {
            sb.Append('"');
            foreach (char c in (string)o) {
                if (c == '"' || c == '\\') sb.Append('\\').Append(c);
                else if (c < 0x20) sb.Append("\\u").Append(((int)c).ToString("x4"));
                else sb.Append(c);
            }
            sb.Append('"');
            return;
        }
        if (o is Array) {
            sb.Append('[');
            bool first = true;
            foreach (object e in (IEnumerable)o) { if (!first) sb.Append(", "); first = false; Json(sb, e); }
            sb.Append(']');
            return;
        }
        sb.Append('{');
        bool firstField = true;
        foreach (FieldInfo fi in o.GetType().GetFields(BindingFlags.Public | BindingFlags.Instance)) {
            if (!firstField) sb.Append(", ");
            firstField = false;
            sb.Append('"').Append(fi.Name).Append("\": ");
            Json(sb, fi.GetValue(o));
        }
        sb.Append('}');
    }

    static object Load(string path) {
        using (var s = File.OpenRead(path)) return new BinaryFormatter().Deserialize(s);
    }

    static void Print(string text) {
        var stdout = Console.OpenStandardOutput();
        var bytes = new UTF8Encoding(false).GetBytes(text);
        stdout.Write(bytes, 0, bytes.Length);
        stdout.Flush();
    }

    // Nanoseconds per call of `op`, the best of five rounds of n/5 calls each (after a warm-up),
    // so that a busy machine disturbs the figures less.
    static double Time(int n, Action op) {
        for (int i = 0; i < 50; i++) op();
        int round = Math.Max(1, n / 5);
        double best = double.MaxValue;
        for (int r = 0; r < 5; r++) {
            var w = Stopwatch.StartNew();
            for (int i = 0; i < round; i++) op();
            best = Math.Min(best, w.Elapsed.TotalMilliseconds * 1e6 / round);
        }
        return best;
    }

    static void Bench(string dir, int n) {
        var f = new BinaryFormatter();
        string[] files = { "generalData.dat", "dataInfo.dat", "entire.dat" };
        foreach (string name in files) {
            byte[] bytes = File.ReadAllBytes(Path.Combine(dir, name));
            object graph = f.Deserialize(new MemoryStream(bytes));
            double read = Time(n, () => f.Deserialize(new MemoryStream(bytes)));
            double write = Time(n, () => f.Serialize(new MemoryStream(bytes.Length), graph));
            Console.WriteLine("{0} read_ns {1:F0} write_ns {2:F0} bytes {3}", name, read, write, bytes.Length);
            if (name == "entire.dat") {
                var ms0 = new MemoryStream();
                f.Serialize(ms0, graph);
                string text = Convert.ToBase64String(ms0.ToArray());
                double enc = Time(n, () => {
                    var ms = new MemoryStream(bytes.Length);
                    f.Serialize(ms, graph);
                    Convert.ToBase64String(ms.ToArray());
                });
                double dec = Time(n, () => f.Deserialize(new MemoryStream(Convert.FromBase64String(text))));
                Console.WriteLine("cloud-text encode_ns {0:F0} decode_ns {1:F0} chars {2}", enc, dec, text.Length);
            }
        }
    }

    public static int Main(string[] args) {
        switch (args.Length > 0 ? args[0] : "") {
            case "write": Write(args[1], args[2]); return 0;
            case "dump": {
                var sb = new StringBuilder();
                Json(sb, Load(args[1]));
                Print(sb.Append('\n').ToString());
                return 0;
            }
            case "reserialize": Save(args[2], Load(args[1]), new BinaryFormatter()); return 0;
            case "now": Print(DateTime.Now.Ticks.ToString(CultureInfo.InvariantCulture) + "\n"); return 0;
            case "bench": Bench(args[1], int.Parse(args[2], CultureInfo.InvariantCulture)); return 0;
        }
        Console.Error.WriteLine("usage: NrbfPeer write CASE DIR | dump FILE | reserialize IN OUT | now | bench DIR N");
        return 2;
    }
}
