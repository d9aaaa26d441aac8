// The .NET side of the data file interoperation test (compiled with mcs as Tessaro.exe, run
// with mono). `Tessaro.exe DIR`:
//   1. reads every file cpp_*.dat that our C++ writer left in DIR with BinaryFormatter into the
//      classes below, checks the values the C++ side put in, and serialises the objects again:
//      the bytes must equal ours;
//   2. writes cs_*.dat files of known values for the C++ side to read.
// Exit status 0 when every check passed.
using System;
using System.Collections.Generic;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

namespace Tessaro
{
    [Serializable] public class PlayerProfile
    {
        public string playerId, playerAccount, playerAccount2, playerName, gender;
        public int gems = 20, coins = 100, energy = 100, exp, grade, hints = 3;
        public int reserved03, reserved04, reserved05, reserved06, reserved07, reserved08, reserved09, reserved10;
    }

    [Serializable] public class GameDateRecord { public int[] scores = new int[5]; }

    [Serializable] public class CalendarData
    {
        public Dictionary<int, GameDateRecord> m_dates = new Dictionary<int, GameDateRecord>();
    }

    [Serializable] public class NpcStatus { public int id; public bool unlocked; public int win; public int lose; }

    [Serializable] public class GameProgress { public List<int> stars = new List<int>(); }

    [Serializable] public class PlayerStats
    {
        public int[] played = new int[3], won = new int[3], timedWins = new int[3], totalSeconds = new int[3], bestSeconds = new int[3];
        public List<int> mineChallenges = new List<int>(), sudokuChallenges = new List<int>(), gomokuChallenges = new List<int>();
        public Dictionary<string, int> mineBestTimes = new Dictionary<string, int>();
    }

    [Serializable] public class Matrix
    {
        private int[,] _data;
        public Matrix() : this(0, 0) {}
        public Matrix(int w, int h) { _data = new int[w, h]; }
        public int[,] Data { get { return _data; } }
    }

    [Serializable] public class MineMatrix : Matrix
    {
        public enum ActionResult { DIG, MARK, UNMARK, DIG_AROUND, FLOOD, NOTHING, EXPLODE, CLEAR }
        public Matrix Status, Tips;
        public int CountOfMines, CountToDig, CountOfMarks;
        public ActionResult LastResult;
        public Matrix LastChanges;
        public int FloodBlankCells;
        public bool FloodBlankCorner, AutoMarkEasyMine;
        private int _explosionX, _explosionY;
        public float m_MinePercent;
        public bool GameStarted;
        public MineMatrix() {}
        public MineMatrix(int w, int h) : base(w, h) {}
        public int ExplosionX { get { return _explosionX; } set { _explosionX = value; } }
        public int ExplosionY { get { return _explosionY; } set { _explosionY = value; } }
    }

    [Serializable] public class MineGameSnapshot { public int version = 1, area, level; public MineMatrix minefield; }

    [Serializable] public class SudokuGameSnapshot
    {
        public int version = 2, area, level;
        public Matrix puzzle, matrix;
        public Stack<SudokuStep> history = new Stack<SudokuStep>();
    }
}

[Serializable] public struct SudokuStep
{
    public int verb, x, y, n;
    public Stack<int[]> undo;
}

static class Interop
{
    static int failures;

    static void Check(bool ok, string what)
    {
        if (!ok) { failures++; Console.WriteLine("FAIL " + what); }
    }

    static object Load(string path)
    {
        using (var fs = File.OpenRead(path)) return new BinaryFormatter().Deserialize(fs);
    }

    static byte[] Bytes(object o)
    {
        var ms = new MemoryStream();
        new BinaryFormatter().Serialize(ms, o);
        return ms.ToArray();
    }

    static void Save(string dir, string name, object o) { File.WriteAllBytes(Path.Combine(dir, name), Bytes(o)); }

    static bool Same(byte[] a, byte[] b)
    {
        if (a.Length != b.Length) return false;
        for (int i = 0; i < a.Length; i++) if (a[i] != b[i]) return false;
        return true;
    }

    static bool Scores(Tessaro.GameDateRecord r, params int[] s)
    {
        for (int i = 0; i < 5; i++) if (r.scores[i] != s[i]) return false;
        return r.scores.Length == 5;
    }

    // Cell (x, y) of the grids the C++ side writes: a function of both, so a transposed or
    // shifted grid shows.
    static int Cell(int x, int y, int k) { return x * 10 + y + k; }

    static bool Grid(Tessaro.Matrix m, int w, int h, int k)
    {
        var d = m.Data;
        if (d.GetLength(0) != w || d.GetLength(1) != h) return false;
        for (int x = 0; x < w; x++) for (int y = 0; y < h; y++) if (d[x, y] != Cell(x, y, k)) return false;
        return true;
    }

    static Tessaro.Matrix MakeGrid(int w, int h, int k)
    {
        var m = new Tessaro.Matrix(w, h);
        for (int x = 0; x < w; x++) for (int y = 0; y < h; y++) m.Data[x, y] = Cell(x, y, k);
        return m;
    }

    static void CheckOurs(string dir, string name, Func<object, bool> values)
    {
        string path = Path.Combine(dir, name);
        if (!File.Exists(path)) { Check(false, name + " is missing"); return; }
        object o;
        try { o = Load(path); }
        catch (Exception e) { Check(false, name + ": " + e.GetType().Name + ": " + e.Message); return; }
        bool ok;
        try { ok = values(o); } catch (Exception e) { ok = false; Console.WriteLine(name + ": " + e.Message); }
        Check(ok, name + ": values");
        Check(Same(Bytes(o), File.ReadAllBytes(path)), name + ": BinaryFormatter writes the same bytes");
        Console.WriteLine("read " + name);
    }

    static int Main(string[] args)
    {
        string dir = args[0];

        CheckOurs(dir, "cpp_profile.dat", o => {
            var p = (Tessaro.PlayerProfile)o;
            return p.gems == 7 && p.coins == 1234 && p.hints == 0 && p.energy == 100 && p.playerName == "Ana" &&
                   p.playerId == "Zo\u00eb" && p.playerAccount == null && p.gender == null && p.reserved10 == -5;
        });
        CheckOurs(dir, "cpp_calendar.dat", o => {
            var d = ((Tessaro.CalendarData)o).m_dates;
            return d.Count == 2 && Scores(d[20241205], 12, 0, 30, 0, 0) && Scores(d[20240131], 0, 7, 0, 0, 0);
        });
        CheckOurs(dir, "cpp_npcstatus.dat", o => {
            var d = (Dictionary<int, Tessaro.NpcStatus>)o;
            return d.Count == 2 && d[1].lose == 2 && !d[1].unlocked && d[3].unlocked && d[3].win == 5;
        });
        CheckOurs(dir, "cpp_game_0.dat", o => {
            var s = ((Tessaro.GameProgress)o).stars;
            return s.Count == 3 && s[0] == 3 && s[1] == 0 && s[2] == 3;
        });
        CheckOurs(dir, "cpp_game_empty.dat", o => ((Tessaro.GameProgress)o).stars.Count == 0);
        CheckOurs(dir, "cpp_stats.dat", o => {
            var s = (Tessaro.PlayerStats)o;
            return s.played[0] == 2 && s.won[0] == 1 && s.bestSeconds[0] == 75 && s.played[2] == 1
                && s.sudokuChallenges.Count == 2 && s.sudokuChallenges[1] == 20270105
                && s.mineBestTimes["4:9x12"] == 75;
        });
        CheckOurs(dir, "cpp_mine_snapshot.dat", o => {
            var s = (Tessaro.MineGameSnapshot)o;
            var m = s.minefield;
            return s.version == 1 && s.area == 3 && s.level == 40 && Grid(m, 5, 2, 0) && Grid(m.Status, 5, 2, 1) &&
                   Grid(m.Tips, 5, 2, 2) && Grid(m.LastChanges, 5, 2, 3) && m.CountOfMines == 4 &&
                   m.LastResult == Tessaro.MineMatrix.ActionResult.EXPLODE && m.m_MinePercent == 0.25f &&
                   m.FloodBlankCorner && !m.AutoMarkEasyMine && m.ExplosionX == 3 && m.ExplosionY == 1 && m.GameStarted;
        });
        CheckOurs(dir, "cpp_sudoku_snapshot.dat", o => {
            var s = (Tessaro.SudokuGameSnapshot)o;
            var steps = s.history.ToArray();  // top first
            return s.version == 2 && s.area == 1 && s.level == 12 && Grid(s.puzzle, 9, 9, 0) && Grid(s.matrix, 9, 9, 5) &&
                   steps.Length == 2 && steps[1].n == 4 && steps[0].n == 6 && steps[0].undo.Count == 3 &&
                   steps[0].undo.Peek()[0] == 2 && steps[0].undo.Peek()[1] == 5;
        });

        CheckOurs(dir, "cpp_sudoku_game_snapshot.dat", o => {
            var s = (Tessaro.SudokuGameSnapshot)o;
            var steps = s.history.ToArray();  // top first
            return s.version == 2 && s.area == 1 && s.level == 12 && Grid(s.puzzle, 9, 9, 0) && Grid(s.matrix, 9, 9, 5) &&
                   steps.Length == 2 && steps[1].x == 2 && steps[1].n == 4 && steps[0].undo.Count == 3 &&
                   steps[0].undo.ToArray()[2][1] == 3;
        });

        // Our own files for the C++ side.
        var profile = new Tessaro.PlayerProfile();
        profile.coins = 4321; profile.gems = 0; profile.playerName = "J\u00fcrgen";
        profile.playerAccount = profile.playerName; profile.reserved03 = int.MinValue;
        Save(dir, "cs_profile.dat", profile);

        var c = new Tessaro.CalendarData();
        foreach (var e in new[] { new[] { 20250101, 1, 0, 0 }, new[] { 20241231, 0, 2, 3 }, new[] { 20240229, 5, 5, 5 } })
        {
            var r = new Tessaro.GameDateRecord();
            r.scores[0] = e[1]; r.scores[1] = e[2]; r.scores[2] = e[3];
            c.m_dates.Add(e[0], r);
        }
        Save(dir, "cs_calendar.dat", c);

        var stats = new Tessaro.PlayerStats();
        stats.played[1] = 4; stats.won[1] = 3; stats.timedWins[1] = 3; stats.totalSeconds[1] = 900; stats.bestSeconds[1] = 200;
        stats.gomokuChallenges.Add(20270101);
        stats.mineBestTimes.Add("1:9x9", 12);
        Save(dir, "cs_stats.dat", stats);

        var npc = new Dictionary<int, Tessaro.NpcStatus>();
        for (int i = 1; i <= 5; i++) npc.Add(i * 10, new Tessaro.NpcStatus { id = i * 10, unlocked = i % 2 == 1 });
        Save(dir, "cs_npcstatus.dat", npc);

        var g = new Tessaro.GameProgress();
        foreach (int s in new[] { 3, 3, 0, 3, 3 }) g.stars.Add(s);
        Save(dir, "cs_game_1.dat", g);

        var mine = new Tessaro.MineMatrix(3, 4);
        for (int x = 0; x < 3; x++) for (int y = 0; y < 4; y++) mine.Data[x, y] = Cell(x, y, 7);
        mine.Status = MakeGrid(3, 4, 1); mine.Tips = MakeGrid(3, 4, 2); mine.LastChanges = MakeGrid(3, 4, 3);
        mine.CountOfMines = 2; mine.CountToDig = 10; mine.LastResult = Tessaro.MineMatrix.ActionResult.FLOOD;
        mine.AutoMarkEasyMine = true; mine.m_MinePercent = 0.15f; mine.ExplosionX = -1; mine.ExplosionY = -1;
        Save(dir, "cs_mine_snapshot.dat", new Tessaro.MineGameSnapshot { area = 1, level = 7, minefield = mine });

        var sudoku = new Tessaro.SudokuGameSnapshot { area = 4, level = 99, puzzle = MakeGrid(9, 9, 0), matrix = MakeGrid(9, 9, 1) };
        for (int i = 0; i < 5; i++)
        {
            var step = new SudokuStep { verb = 1, x = i, y = 8 - i, n = i + 1, undo = new Stack<int[]>() };
            for (int k = 0; k <= i % 2; k++) step.undo.Push(new[] { 1, i, k, 0 });
            sudoku.history.Push(step);
        }
        Save(dir, "cs_sudoku_snapshot.dat", sudoku);

        // Files with null entries where .NET allows them: a null day in the calendar, a null
        // opponent status, a board whose layers are null, a progress whose list is null.
        var nullDay = new Tessaro.CalendarData();
        nullDay.m_dates.Add(20250101, new Tessaro.GameDateRecord { scores = new[] { 4, 0, 0, 0, 0 } });
        nullDay.m_dates.Add(20250102, null);
        nullDay.m_dates.Add(20250103, new Tessaro.GameDateRecord { scores = new[] { 0, 6, 7, 0, 0 } });
        Save(dir, "cs_calendar_null_day.dat", nullDay);

        var nullNpc = new Dictionary<int, Tessaro.NpcStatus>();
        nullNpc.Add(10, new Tessaro.NpcStatus { id = 10, unlocked = true });
        nullNpc.Add(20, null);
        nullNpc.Add(30, new Tessaro.NpcStatus { id = 30, unlocked = true });
        Save(dir, "cs_npcstatus_null.dat", nullNpc);

        var holed = new Tessaro.MineMatrix(3, 4);
        for (int x = 0; x < 3; x++) for (int y = 0; y < 4; y++) holed.Data[x, y] = Cell(x, y, 7);
        holed.Status = MakeGrid(3, 4, 1); holed.Tips = null; holed.LastChanges = null;
        holed.CountOfMines = 2;
        Save(dir, "cs_mine_null_layer.dat", new Tessaro.MineGameSnapshot { area = 1, level = 8, minefield = holed });

        Save(dir, "cs_game_null_list.dat", new Tessaro.GameProgress { stars = null });

        Console.WriteLine(failures == 0 ? "interop: all checks passed" : "interop: " + failures + " checks failed");
        return failures == 0 ? 0 : 1;
    }
}
