package names;

// Members named by a character beyond U+FFFF, which class files hold as two surrogates.
public class Wide {
    public int 𝐁;

    public int 𝐀(int x) {
        return x;
    }
}
