package cyc;

public class Z {
}
