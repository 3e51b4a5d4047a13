// Reference answers for the big-amount arithmetic and the number texts, computed with the
// platform's own System.Decimal and string.Format. Reads one case per line (tab-separated) from
// the file named first and writes one answer per line to the file named second.
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Text;

static class NumericPeer
{
    const ulong criteria = 10000000000000000UL;
    const ulong max = 10000000000000000000UL;

    static void Arrange(ref ulong low, ref ulong high)
    {
        if (low >= criteria) { ulong q = low / criteria; high += q; low -= q * criteria; }
    }

    static bool Add(ulong lowAdd, ulong highAdd, ref ulong low, ref ulong high)
    {
        if (lowAdd >= max) return false;
        ulong s = low + lowAdd;
        if (s >= max)
        {
            ulong q = lowAdd / criteria;
            high = high + highAdd + q;
            low = low + (lowAdd - q * criteria);
            return true;
        }
        low = s;
        high += highAdd;
        if (low >= criteria) { ulong q = low / criteria; high += q; low -= q * criteria; }
        return true;
    }

    static bool Subtract(ulong lowSubt, ulong highSubt, ref ulong low, ref ulong high)
    {
        if (high < highSubt) return false;
        ulong d = high - highSubt;
        ulong q = lowSubt / criteria, r = lowSubt % criteria;
        ulong b = q + (low < r ? 1UL : 0UL);
        if (d < b) return false;
        unchecked { low = low - lowSubt + b * criteria; }
        high = d - b;
        return true;
    }

    static int Compare(ulong lowUnit, ulong highUnit, ulong lowCompare, ulong highCompare)
    {
        Arrange(ref lowCompare, ref highCompare);
        Arrange(ref lowUnit, ref highUnit);
        if (highUnit == highCompare && lowUnit == lowCompare) return 0;
        if (highCompare < highUnit) return 1;
        if (highUnit != highCompare) return -1;
        return lowCompare < lowUnit ? 1 : -1;
    }

    static readonly double[] doublePowers10 = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14,
        1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22, 1e23, 1e24, 1e25, 1e26, 1e27, 1e28 };

    // The runtime's own float-to-decimal conversion keeps more digits than 7 on some values:
    // take the float at 7 significant digits, ties to even, from its double value.
    static decimal FloatToDecimal7(float value)
    {
        int bits = BitConverter.ToInt32(BitConverter.GetBytes(value), 0);
        int exp = ((bits >> 23) & 0xFF) - 126;
        if (exp < -94) return 0m;
        if (exp > 96) throw new OverflowException();
        bool negative = bits < 0;
        double dbl = Math.Abs((double)value);
        int power = 6 - ((exp * 19728) >> 16);
        if (power >= 0)
        {
            if (power > 28) power = 28;
            dbl *= doublePowers10[power];
        }
        else
        {
            if (power != -1 || dbl >= 1e7) dbl /= doublePowers10[-power];
            else power = 0;
        }
        if (dbl < 1e6 && power < 28) { dbl *= 10; power++; }
        double rounded = Math.Round(dbl, MidpointRounding.ToEven);
        uint mant = (uint)rounded;
        if (mant == 0) return 0m;
        decimal result;
        if (power < 0)
        {
            result = mant;
            for (int i = 0; i < -power; i++) result *= 10m;
        }
        else
        {
            int lmax = Math.Min(power, 6);
            if ((mant & 0xF) == 0 && lmax >= 4 && mant % 10000 == 0) { mant /= 10000; power -= 4; lmax -= 4; }
            if ((mant & 3) == 0 && lmax >= 2 && mant % 100 == 0) { mant /= 100; power -= 2; lmax -= 2; }
            if ((mant & 1) == 0 && lmax >= 1 && mant % 10 == 0) { mant /= 10; power -= 1; }
            result = new decimal((int)mant, 0, 0, false, (byte)power);
        }
        return negative ? -result : result;
    }

    static void Multiply(ref ulong low, ref ulong high, decimal m)
    {
        decimal h = high, l = low, u = criteria;
        decimal t = l / u;
        decimal s = h + t;
        decimal p = s * m;
        ulong newHigh = decimal.ToUInt64(p);
        decimal f = p - newHigh;
        ulong newLow = decimal.ToUInt64(f * u);
        high = newHigh;
        low = newLow;
    }

    static void CalculatePercent(ref ulong low, ref ulong high, ulong percentage)
    {
        float factor = (float)(double)percentage;
        factor = factor / 100f;
        Multiply(ref low, ref high, FloatToDecimal7(factor));
    }

    static ulong GetSumOfIncreasing(ulong amount, ulong initialTerm, ulong commonDifference)
    {
        unchecked { return (amount * ((amount - 1) * commonDifference + 2 * initialTerm)) >> 1; }
    }

    static bool CheckComputable(ulong multiple1, ulong multiple2)
    {
        ulong lead1, lead2;
        int total = Digits(multiple1, out lead1) + Digits(multiple2, out lead2);
        if (lead1 * lead2 > 9) total++;
        return total < 16;
    }

    static int Digits(ulong x, out ulong leading)
    {
        if (x < 10) { leading = x; return 0; }
        int count = 0;
        while (true)
        {
            count++;
            ulong y = x / 10;
            if (x > 99) { x = y; continue; }
            leading = y;
            return count;
        }
    }

    static float Float(string hex) { return BitConverter.ToSingle(BitConverter.GetBytes(uint.Parse(hex, NumberStyles.HexNumber)), 0); }
    static double Double(string hex) { return BitConverter.Int64BitsToDouble((long)ulong.Parse(hex, NumberStyles.HexNumber)); }

    // "lo mid hi negative scale" as the decimal's own bits.
    static decimal Dec(string text)
    {
        string[] p = text.Split(' ');
        return new decimal((int)uint.Parse(p[0]), (int)uint.Parse(p[1]), (int)uint.Parse(p[2]), p[3] == "1", byte.Parse(p[4]));
    }

    static object Value(string typed)
    {
        string v = typed.Substring(2);
        switch (typed[0])
        {
            case 'U': return ulong.Parse(v);
            case 'L': return long.Parse(v);
            case 'I': return int.Parse(v);
            case 'F': return Float(v);
            case 'D': return Double(v);
            case 'M': return Dec(v);
            default: return v;
        }
    }

    static string Pair(ulong low, ulong high) { return low + " " + high; }

    static string Answer(string[] f)
    {
        ulong low, high;
        switch (f[0])
        {
            case "ARR":
                low = ulong.Parse(f[1]); high = ulong.Parse(f[2]);
                Arrange(ref low, ref high);
                return Pair(low, high);
            case "ADD":
            {
                low = ulong.Parse(f[3]); high = ulong.Parse(f[4]);
                bool ok = Add(ulong.Parse(f[1]), ulong.Parse(f[2]), ref low, ref high);
                return (ok ? "true " : "false ") + Pair(low, high);
            }
            case "SUB":
            {
                low = ulong.Parse(f[3]); high = ulong.Parse(f[4]);
                bool ok = Subtract(ulong.Parse(f[1]), ulong.Parse(f[2]), ref low, ref high);
                return (ok ? "true " : "false ") + Pair(low, high);
            }
            case "CMP":
                return Compare(ulong.Parse(f[1]), ulong.Parse(f[2]), ulong.Parse(f[3]), ulong.Parse(f[4])).ToString();
            case "MULF":
            case "MULI":
            case "PCT":
                low = ulong.Parse(f[1]); high = ulong.Parse(f[2]);
                try
                {
                    if (f[0] == "MULF") Multiply(ref low, ref high, FloatToDecimal7(Float(f[3])));
                    else if (f[0] == "MULI") Multiply(ref low, ref high, (decimal)ulong.Parse(f[3]));
                    else CalculatePercent(ref low, ref high, ulong.Parse(f[3]));
                }
                catch (OverflowException) { return "overflow"; }
                return Pair(low, high);
            case "SUM":
                return GetSumOfIncreasing(ulong.Parse(f[1]), ulong.Parse(f[2]), ulong.Parse(f[3])).ToString();
            case "CHK":
                return CheckComputable(ulong.Parse(f[1]), ulong.Parse(f[2])) ? "true" : "false";
            case "F2D":
                try { return FloatToDecimal7(Float(f[1])).ToString(CultureInfo.InvariantCulture); }
                catch (OverflowException) { return "overflow"; }
            case "DEC":
            {
                decimal a = Dec(f[2]), b = Dec(f[3]);
                try
                {
                    decimal r;
                    switch (f[1])
                    {
                        case "+": r = a + b; break;
                        case "-": r = a - b; break;
                        case "*": r = a * b; break;
                        case "/": r = a / b; break;
                        case "<=>": return a.CompareTo(b).ToString();
                        default: r = decimal.ToUInt64(a); break;
                    }
                    return r.ToString(CultureInfo.InvariantCulture);
                }
                catch (OverflowException) { return "overflow"; }
                catch (DivideByZeroException) { return "divzero"; }
            }
            case "FMT":
                try { return string.Format(CultureInfo.InvariantCulture, "{0:" + f[1] + "}", Value(f[2])); }
                catch (FormatException) { return "error"; }
            case "COMP":
            {
                var args = new List<object>();
                for (int i = 2; i < f.Length; i++) args.Add(Value(f[i]));
                return string.Format(CultureInfo.InvariantCulture, f[1], args.ToArray());
            }
        }
        return "unknown case " + f[0];
    }

    static int Main(string[] argv)
    {
        var utf8 = new UTF8Encoding(false);
        string[] lines = File.ReadAllLines(argv[0], utf8);
        var sb = new StringBuilder();
        foreach (string line in lines)
        {
            if (line.Length == 0) continue;
            sb.Append(Answer(line.Split('\t'))).Append('\n');
        }
        File.WriteAllText(argv[1], sb.ToString(), utf8);
        return 0;
    }
}
