// The .NET side of the save peer test.
//   Peer.exe write DIR   writes DIR/cs_<case>.save for every case
//   Peer.exe check DIR   reads DIR/cpp_<case>.save, compares every member with
//                        the case, and writes it again as DIR/cs_resaved_<case>.save
using System;
using System.Collections;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

public static class Peer {
    static int failures;

    static void Fail(string path, string what) {
        Console.Error.WriteLine("MISMATCH " + path + ": " + what);
        failures++;
    }

    static void Compare(string path, object want, object got) {
        if (want == null || got == null) {
            if (want != got) Fail(path, "expected " + (want == null ? "null" : "a value") + ", got " + (got == null ? "null" : "a value"));
            return;
        }
        Type t = want.GetType();
        if (t != got.GetType()) { Fail(path, "type " + got.GetType() + " instead of " + t); return; }
        if (t.IsPrimitive || t == typeof(string)) {
            if (!want.Equals(got)) Fail(path, "expected " + want + ", got " + got);
            return;
        }
        if (want is IDictionary) {
            var w = (IDictionary)want; var g = (IDictionary)got;
            if (w.Count != g.Count) { Fail(path, "expected " + w.Count + " entries, got " + g.Count); return; }
            var wk = w.Keys.GetEnumerator(); var gk = g.Keys.GetEnumerator();
            while (wk.MoveNext() && gk.MoveNext()) {
                if (!wk.Current.Equals(gk.Current)) Fail(path, "key \"" + gk.Current + "\" where \"" + wk.Current + "\" was expected (order)");
                else Compare(path + "[\"" + wk.Current + "\"]", w[wk.Current], g[gk.Current]);
            }
            return;
        }
        if (want is IList) {
            var w = (IList)want; var g = (IList)got;
            if (w.Count != g.Count) { Fail(path, "expected " + w.Count + " items, got " + g.Count); return; }
            for (int i = 0; i < w.Count; i++) Compare(path + "[" + i + "]", w[i], g[i]);
            return;
        }
        foreach (FieldInfo f in t.GetFields(BindingFlags.Public | BindingFlags.Instance))
            Compare(path + "." + f.Name, f.GetValue(want), f.GetValue(got));
    }

    public static int Main(string[] args) {
        if (args.Length != 2) { Console.Error.WriteLine("usage: Peer.exe write|check DIR"); return 2; }
        string dir = args[1];
        Directory.CreateDirectory(dir);
        var bf = new BinaryFormatter();
        foreach (string name in Cases.Names) {
            if (args[0] == "write") {
                using (var fs = File.Create(Path.Combine(dir, "cs_" + name + ".save"))) bf.Serialize(fs, Cases.Build(name));
                Console.WriteLine("wrote cs_" + name + ".save");
            } else {
                object read;
                try {
                    using (var fs = File.OpenRead(Path.Combine(dir, "cpp_" + name + ".save"))) read = bf.Deserialize(fs);
                } catch (Exception e) {
                    Fail(name, "cannot read: " + e.GetType().Name + ": " + e.Message);
                    continue;
                }
                if (!(read is SaveData)) { Fail(name, "the root is " + read.GetType()); continue; }
                Compare(name, Cases.Build(name), read);
                using (var fs = File.Create(Path.Combine(dir, "cs_resaved_" + name + ".save"))) bf.Serialize(fs, read);
                Console.WriteLine("checked cpp_" + name + ".save");
            }
        }
        return failures == 0 ? 0 : 1;
    }
}
