package cyc;

// The test renames the super class cyc/Z to cyc/B (or cyc/A) in the class file to make a cycle.
public class A extends Z {
    public void inA() {
    }
}
